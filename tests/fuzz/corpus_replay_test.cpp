// Every input kept for the fuzz targets, the corpora and the reproducers of
// faults found, run again through its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"

namespace velx::fuzz {
namespace {

namespace fs = std::filesystem;

// A target without a corpus or crashes folder simply adds nothing here. Directory order is
// unspecified, so the sort makes each run replay and report in the same order.
std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "crashes"}) {
    fs::path dir = fs::path(VELX_SOURCE_DIR) / "tests" / "fuzz" / kind / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

class CorpusReplay : public ::testing::TestWithParam<Target> {
 protected:
  void SetUp() override {
    // Throwing instead of aborting lets the loop below report a broken property and go on to the
    // next input. The handler is a process-wide global, so TearDown must clear it.
    PropertyBroken = [](const char* what) { throw std::logic_error(what); };
  }
  void TearDown() override { PropertyBroken = nullptr; }
};

TEST_P(CorpusReplay, EveryKeptInputRunsClean) {
  const std::vector<fs::path> inputs = InputsOf(GetParam().name);
  // Without this a missing or misnamed folder would pass with nothing run.
  ASSERT_FALSE(inputs.empty()) << "no corpus for " << GetParam().name;
  for (const fs::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      GetParam().run(bytes.data(), bytes.size());
    } catch (const std::logic_error& broken) {
      ADD_FAILURE() << path.filename() << ": " << broken.what();
    }
  }
}

// The target's name becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores, as in reply_reader.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(Targets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velx::fuzz
