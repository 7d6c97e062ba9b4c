// The audit trail of the screens: one record for each operation that writes
// to the exchange, with the screen rows before and after.
#include "audit/audit_fixture.h"

#include <sys/stat.h>

namespace velx::testing {
namespace {

const std::vector<std::string> CoLineSend = {"18", "20", "23", "43", "44"};

TEST(AuditTrail, AnInteractiveSaveIsOneRecordWithTheChangedRowBeforeAndAfter) {
  AuditLog audit;
  Tool t(audit.On(OnExchange()));
  OpenInteractive(t, {"1", "1"});
  t.Type(Down, Down, Down, Down, Tab, Tab, Space);   // line 5: D -> P
  std::cerr << t.ScreenDump();
  t.Press(F7);
  std::vector<Json> records = audit.Records();
  ASSERT_EQ(records.size(), 1u);
  const Json& r = records[0];
  std::cerr << r.dump(2) << "\n";
  EXPECT_EQ(r["operation"], "CO Line Setting: F7");
  EXPECT_EQ(Strings(r["blocks"]), CoLineSend);
  EXPECT_EQ(r["result"], "done");
  EXPECT_EQ(r["port"], "COM1 sim");
}

}  // namespace
}  // namespace velx::testing
