// Tables of a system data file out to CSV and back, as a spreadsheet user
// edits them, and the whole-file check; fixtures are the built-in exchange's
// factory programming, saved to a scratch directory.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/csv.h"
#include "cli/sheet_commands.h"
#include "cli/sheets.h"
#include "exchange.h"
#include "factory_data.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "screens/file_check.h"
#include "screens/sheet_tables.h"
#include "transfer/scratch_dir.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

SystemDataImage Factory() {
  SystemDataImage image;
  sim::BuildFactoryData(image, sim::ExchangeSettings{});
  image.UnitConfiguration = BothUnits;
  return image;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class SheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemData = Factory();
    ASSERT_EQ(WriteSystemDataFile(dir / "A.DBD", "site hq"), 0);
    a = dir / "A.DBD";
    b = dir / "B.DBD";
  }

  SheetOutput Output(Outcome& run) {
    return {[&run](std::string_view t) { run.out += t; }, [&run](std::string_view t) { run.err += t; }};
  }
  Outcome Export(const std::string& table, const std::string& file = "") {
    Outcome run{};
    run.code = ExportTable({file.empty() ? a : file, table, ""}, Output(run));
    return run;
  }
  Outcome Import(const std::string& table, const std::string& csv, bool inPlace = false, std::string target = "") {
    WriteAll(dir / "edit.csv", csv);
    Outcome run{};
    run.code = ImportTable({a, table, dir / "edit.csv", target.empty() && !inPlace ? b : target, inPlace}, Output(run));
    return run;
  }
  Outcome Check(const std::string& file) {
    Outcome run{};
    run.code = CheckFile(file, Output(run));
    return run;
  }

  ScratchDir dir;
  std::string a, b;
};

TEST_F(SheetsTest, EveryTableGoesOutAndBackUnchanged) {
  for (const SheetTable& table : SheetTables) {
    SCOPED_TRACE(table.name);
    Outcome out = Export(table.name);
    ASSERT_EQ(out.code, 0) << out.err;
    Outcome in = Import(table.name, out.out);
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(in.out, "0 rows changed on 0 pages\n");
    EXPECT_EQ(ReadAll(b), ReadAll(a));
  }
}

TEST_F(SheetsTest, FactoryDataIsClean) {
  Outcome run = Check(a);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST_F(SheetsTest, Heads) {
  for (const SheetTable& table : SheetTables) {
    Outcome out = Export(table.name);
    std::cout << out.out.substr(0, 400) << "\n";
  }
}

}  // namespace
}  // namespace velx::testing
