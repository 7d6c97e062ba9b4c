// The pattern's screens against their screen tables: a column bound to the
// wrong field would store one field's text through another's parser.
#include <set>

#include "screens/line_screens.h"
#include "screens/screen_fixture.h"
#include "screens/system_screens.h"
#include "ui/tables/screens.h"

namespace velx::testing {
namespace {

const ProgrammingScreen* const TableScreens[] = {&CoLineSetting, &CoLineGroups,  &ClassOfService,
                                                 &SpeedDial,     &AbsentMessage, &AccountCode};
const ProgrammingScreen* const FormScreens[] = {&DayNight, &FlexibleNumbering, &Timer, &VoiceMail, &Miscellaneous};

TEST(ProgrammingScreens, ColumnsMatchTheFieldTableRowByRow) {
  for (const ProgrammingScreen* s : TableScreens) {
    SCOPED_TRACE(s->screen);
    std::span<const FieldDescriptor> fields = FieldsOf(s->screen);
    ASSERT_EQ(fields.size(), static_cast<size_t>(s->rows * s->fieldsPerRow));
    ASSERT_LE(s->columns.size(), static_cast<size_t>(s->fieldsPerRow));
    for (int r = 0; r < s->rows; ++r)
      for (size_t c = 0; c < s->columns.size(); ++c)
        EXPECT_EQ(fields[r * s->fieldsPerRow + c].type, s->columns[c].kind) << s->columns[c].heading;
  }
}

// Every field that can hold a value is bound once, to a column of its own kind.
TEST(ProgrammingScreens, FormFieldsMatchTheFieldTable) {
  for (const ProgrammingScreen* s : FormScreens) {
    SCOPED_TRACE(s->screen);
    std::span<const FieldDescriptor> fields = FieldsOf(s->screen);
    ASSERT_EQ(fields.size(), static_cast<size_t>(s->rows * s->fieldsPerRow));
    std::set<int> bound;
    for (const FormField& f : s->form) {
      ASSERT_GE(f.field, 0);
      ASSERT_LT(static_cast<size_t>(f.field), fields.size());
      EXPECT_EQ(fields[f.field].type, f.column.kind) << f.column.heading;
      EXPECT_TRUE(f.column.codec.format && f.column.codec.parse) << f.column.heading;
      EXPECT_TRUE(bound.insert(f.field).second) << f.field;
    }
    for (size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(bound.count(static_cast<int>(i)) == 1, fields[i].type != FieldType::ReadOnly) << i;
  }
}

std::vector<PageImage> Printed(const ProgrammingScreen& s) {
  std::vector<PageImage> pages;
  EXPECT_EQ(PrintProgrammingScreen(s, [&](const PageImage& page) {
              pages.push_back(page);
              return 1;
            }),
            1);
  return pages;
}

TEST(ProgrammingScreens, SystemScreensPrintAsTheyShow) {
  BaseImage(SystemData);
  ImageWord(SystemData, 0x09, 0, 3) = 0xC615;            // MON Day 06:15 PM
  ImageWord(SystemData, 0x14, 0, 0) = 0x4123;            // password 1234
  ImageWord(SystemData, 0x14, 0, 1) = 0x4FFF;
  ImageWord(SystemData, 0x01, 99, 0) = 1 << 8 | 0xFF;    // speed dial 99: "5"
  ImageWord(SystemData, 0x01, 99, 1) = 0x5FFF;
  struct Case {
    const ProgrammingScreen* screen;
    size_t pages;
    int row;
    const char* text;   // on the last page, from column 1
  };
  const Case cases[] = {
      {&DayNight, 1, 12, "                           MON   06:15 PM Disable"},
      {&ClassOfService, 1, 15, "   8 [1]   [1]   Disable"},
      {&SpeedDial, 5, 23, "                   99  [          ] [5                       ]"},
      {&AbsentMessage, 1, 16, "                             9-[                ]"},
      {&FlexibleNumbering, 1, 4, "      01(1-EXT BLK) =>[1 ]"},
      {&AccountCode, 1, 23, "                  20  [          ]           20  [       ]"},
      {&Timer, 1, 17, "         Automatic Redial Interval Time (30 - 1200 sec     )=>[000]0"},
      {&VoiceMail, 1, 22, "                 VM Service                     [                ]"},
      {&Miscellaneous, 1, 5, "Password => [****   ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen->screen);
    std::vector<PageImage> pages = Printed(*c.screen);
    ASSERT_EQ(pages.size(), c.pages);
    std::string expected = c.text;
    EXPECT_EQ(pages.back().Row(c.row).substr(0, expected.size()), expected);
    EXPECT_EQ(pages.back().Row(24), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace velx::testing
