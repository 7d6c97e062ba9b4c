// How the man pages and the completion read an argument's value name.
#include <gtest/gtest.h>

#include "doc/doc_model.h"

namespace velx::doc {
namespace {

TEST(DocModel, ValueNamesChooseTheCompletion) {
  struct Case {
    std::vector<std::string> names;
    std::string value;
    ValueKind kind;
  };
  const Case cases[] = {
      {{"--port"}, "DEV", ValueKind::Device},
      {{"--com1"}, "DEV", ValueKind::Device},
      {{}, "A.DBD", ValueKind::SystemDataFile},
      {{"--data"}, "FILE.DBD", ValueKind::SystemDataFile},
      {{}, "OUT.DBA|-", ValueKind::File},  // a file, or "-": not a choice of words
      {{"--log"}, "FILE", ValueKind::File},
      {{}, "SITES.toml", ValueKind::File},
      {{"--archive"}, "DIR", ValueKind::Directory},
      {{"--units"}, "both|master|slave", ValueKind::Choice},
      {{"--nl"}, "TEXT:{crlf,cr}", ValueKind::Choice},
      {{"--caller-id"}, "UNIT:SLOT,N=on|off", ValueKind::None},  // a pattern to type, not a choice
      {{"--baud"}, "B", ValueKind::None},
      {{"--demo"}, "", ValueKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf({c.names, c.value, "", false, {}}), c.kind) << c.value;
  EXPECT_EQ(Choices({{"--nl"}, "TEXT:{crlf,cr}", "", false, {}}), (std::vector<std::string>{"crlf", "cr"}));
  EXPECT_EQ(Choices({{"--units"}, "both|master|slave", "", false, {}}),
            (std::vector<std::string>{"both", "master", "slave"}));
}

TEST(DocModel, RoffTextCannotStartARequestOrEscape) {
  EXPECT_EQ(RoffText(".DBD files"), "\\&.DBD files");
  EXPECT_EQ(RoffText("'quoted'"), "\\&'quoted'");
  EXPECT_EQ(RoffText("a\\b --x"), "a\\eb \\-\\-x");
}

}  // namespace
}  // namespace velx::doc
