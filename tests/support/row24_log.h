#pragma once
// What row 24 showed at the start of every timed wait (the three seconds of an
// error, a completion message, the status of a connect), without its trailing
// blanks, and a hook that runs at each of those waits.
#include <algorithm>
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
      rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
      if (atEachWait) atEachWait();
    });
  }
  Row24Log(const Row24Log&) = delete;
  Row24Log& operator=(const Row24Log&) = delete;

  // How many of the waits showed a message beginning with the text.
  int Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(text, 0) == 0; }));
  }
  // Whether a message beginning with the text stood on row 24.
  bool Saw(const std::string& text) const { return Count(text) > 0; }
  // Whether row 24 showed exactly the text.
  bool Showed(const std::string& text) const { return std::find(rows.begin(), rows.end(), text) != rows.end(); }
  std::string Last() const { return rows.empty() ? std::string() : rows.back(); }

  // One a wait, in order.
  std::vector<std::string> rows;
  std::function<void()> atEachWait;

 private:
  Tool& tool_;
};

}  // namespace velx::testing
