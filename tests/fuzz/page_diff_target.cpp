// Any system data file through --diff and --convert's renderer: a file
// compared with itself differs nowhere, and rendering it twice, with another
// image's pages in the screens' buffers between, gives the same bytes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "model/system_data.h"
#include "screens/page_diff.h"

namespace velx::fuzz {

int PageDiff(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  auto image = std::make_unique<SystemDataImage>();
  const uint8_t units = in.Byte();
  std::span<const uint8_t> words = in.Take(sizeof image->Words);
  std::memcpy(image->Words, words.data(), words.size());
  // What the input leaves out repeats its start, so short inputs fill every block.
  for (size_t i = words.size(); i < sizeof image->Words && !words.empty(); ++i)
    reinterpret_cast<uint8_t*>(image->Words)[i] = words[i % words.size()];
  image->UnitConfiguration = static_cast<int16_t>(units % 4) - 1;

  const DataComparison self = CompareSystemData(*image, "a", *image, "a");
  Require(!self.differs && self.pages == 0, "a file compared with itself differs nowhere");

  const std::vector<PrintedPage> first = RenderPrintOutOf(*image);
  auto other = std::make_unique<SystemDataImage>();
  for (size_t i = 0; i < std::size(other->Words); ++i) other->Words[i] = static_cast<uint16_t>(~image->Words[i]);
  auto kept = std::make_unique<SystemDataImage>(SystemData);
  SystemData = *other;
  RenderPrintOut();
  SystemData = *kept;
  const std::vector<PrintedPage> again = RenderPrintOutOf(*image);
  Require(first.size() == again.size(), "the same image gives the same pages");
  for (size_t i = 0; i < first.size() && i < again.size(); ++i)
    Require(first[i].image.cells == again[i].image.cells, "every page renders the same whatever came before");
  return 0;
}

}  // namespace velx::fuzz
