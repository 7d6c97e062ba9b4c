#pragma once
// The whole tool connected to the built-in exchange, by cable on COM1 or by
// modem on COM2, at the VELX Management menu's door to test mode.
#include <memory>
#include <string>
#include <vector>

#include "app/sim_wiring.h"
#include "support/tool.h"

namespace velx::testing {

enum class Via { Cable, Modem };

class DiagRig {
 public:
  explicit DiagRig(Via via = Via::Cable, SimSettings settings = {});

  Tool& T() { return *tool_; }
  sim::Exchange& Exchange() { return BuiltInSimulator()->exchange; }
  sim::CardSetup& Cards(int system) { return Exchange().Settings().cards[system]; }

  // Main Menu -> VELX Management -> Test; Y at Test Entry; then a system.
  void OpenTestEntry();
  void EnterDiag();
  void SelectMaster() { T().Type("M", Enter); }
  void SelectSlave() { T().Type("S", Enter); }
  // From the Test Menu: item n, then the card answer (nothing for DISA and SIC).
  void RunTest(int item, const char* card);

  // The lines the PC sent since the last ForgetLines.
  std::vector<std::string> SentLines() const;
  void ForgetLines();

 private:
  std::unique_ptr<Tool> tool_;
};

}  // namespace velx::testing
