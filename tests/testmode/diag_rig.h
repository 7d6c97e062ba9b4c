#pragma once
// The whole tool connected to the built-in exchange, by cable on COM1 or by
// modem on COM2, at the VELX Management menu's door to test mode.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "support/row24_log.h"
#include "support/tool.h"

namespace velx::testing {

enum class Via { Cable, Modem };

class DiagRig {
 public:
  explicit DiagRig(Via via = Via::Cable, SimSettings settings = {});
  ~DiagRig();

  Tool& T() { return *tool_; }
  sim::Exchange& Exchange() { return exchange_->exchange; }
  sim::CardSetup& Cards(int system) { return Exchange().Settings().cards[system]; }

  // Main Menu -> VELX Management -> Test; Y at Test Entry; then a system.
  void OpenTestEntry();
  void EnterDiag();
  void SelectMaster() { T().Type("M", Enter); }
  void SelectSlave() { T().Type("S", Enter); }
  // From the Test Menu: item n, then the card answer (nothing for DISA and SIC).
  void RunTest(int item, const char* card);

  // From now on the cable line hands the exchange `instead` whenever the tool
  // sends `line`: a way to get answers the exchange would not give that command.
  void SwapLine(const std::string& line, const std::string& instead) { (*swaps_)[line] = instead; }

  // The lines the exchange received since the last ForgetLines.
  std::vector<std::string> SentLines() const;
  void ForgetLines();

  // How often row 24 began with the text during a timed message (the three
  // seconds of an error), since the last ForgetMessages.
  int Shown(const std::string& text) const;
  void ForgetMessages() { log_->rows.clear(); }

  // The text of the cells from column c (1-based), n characters, as marks read.
  std::string Mark(int column, int row) const { return tool_->Text(column, row, 2); }
  // Marks down a column, rows first..last, joined by blanks: "OK NG --".
  std::string Marks(int column, int firstRow, int lastRow) const;

 private:
  std::shared_ptr<BuiltInExchange> exchange_;
  std::shared_ptr<std::map<std::string, std::string>> swaps_ = std::make_shared<std::map<std::string, std::string>>();
  // Outlives the tool, whose waits it watches.
  std::unique_ptr<Row24Log> log_;
  std::unique_ptr<Tool> tool_;
};

}  // namespace velx::testing
