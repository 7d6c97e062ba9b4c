#pragma once
// What row 24 showed at the start of every timed wait (the three seconds of an
// error, a completion message), and a hook that runs at each of those waits.
#include <functional>
#include <string>
#include <vector>

#include "support/tool.h"

namespace velx::testing {

class Row24Log {
 public:
  explicit Row24Log(Tool& t) : tool_(t) {
    t.Console().SetDelayObserver([this] {
      std::string row = tool_.Row(24);
      row = row.substr(0, row.find_last_not_of(' ') + 1);
      if (rows_.empty() || rows_.back() != row) rows_.push_back(row);
      if (atEachWait) atEachWait();
    });
  }
  // Whether a message beginning with the text stood on row 24.
  bool Saw(const std::string& text) const {
    for (const std::string& r : rows_)
      if (r.rfind(text, 0) == 0) return true;
    return false;
  }
  std::function<void()> atEachWait;

 private:
  Tool& tool_;
  std::vector<std::string> rows_;
};

}  // namespace velx::testing
