#pragma once
// The audit trail under test: the tool writes its records into a scratch log,
// which the tests read back record by record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "screens/screen_fixture.h"
#include "platform/audit_log.h"
#include "transfer/scratch_dir.h"

namespace velx::testing {

using Json = nlohmann::json;

struct AuditLog {
  ScratchDir dir;
  std::string path = dir / "audit.jsonl";

  // Every line of the log, each parsed; a line that is no JSON fails the test.
  std::vector<Json> Records() const {
    std::vector<Json> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      Json record = Json::parse(line, nullptr, false);
      EXPECT_FALSE(record.is_discarded()) << line;
      records.push_back(record);
    }
    return records;
  }
  std::string Text() const {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The tool on the built-in exchange, writing to this log.
  Tool::Setup On(Tool::Setup setup) const {
    setup.env.push_back({"E4870_AUDIT", path});
    return setup;
  }
};

inline std::vector<std::string> Strings(const Json& array) {
  std::vector<std::string> texts;
  if (array.is_array())
    for (const Json& item : array) texts.push_back(item.get<std::string>());
  return texts;
}

}  // namespace velx::testing
