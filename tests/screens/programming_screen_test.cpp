// The pattern's screens against their screen tables: a column bound to the
// wrong field would store one field's text through another's parser, and a
// field bound to nothing would lose what the operator typed into it.
#include <set>
#include <vector>

#include "screens/registry.h"
#include "screens/screen_fixture.h"
#include "screens/station_screens.h"
#include "screens/system_screens.h"
#include "ui/tables/screens.h"

namespace velx::testing {
namespace {

// Each screen is in the registry once, its record carries the number the screen
// list gives it, and that number finds the record.
TEST(ProgrammingScreens, TheRegistryHoldsEachScreenOnce) {
  std::set<int> seen;
  ASSERT_EQ(std::size(ListedProgrammingScreens), ProgrammingScreens.size());
  for (size_t i = 0; i < ProgrammingScreens.size(); ++i) {
    const ProgrammingScreen* s = ProgrammingScreens[i];
    EXPECT_TRUE(seen.insert(s->screen).second) << s->screen;
    EXPECT_EQ(ListedProgrammingScreens[i].screen, s);
    EXPECT_EQ(s->screen, ListedProgrammingScreens[i].number);
    EXPECT_EQ(ProgrammingScreenOf(s->screen), s);
  }
  EXPECT_EQ(ProgrammingScreenOf(ScreenLineMenu), nullptr);
  EXPECT_EQ(ProgrammingScreenOf(ScreenSystemTime), nullptr);
}

TEST(ProgrammingScreens, EveryFieldIsBoundToAColumnOfItsKind) {
  BaseImage(SystemData);
  for (const ProgrammingScreen* s : ProgrammingScreens) {
    SCOPED_TRACE(s->screen);
    std::span<const FieldDescriptor> fields = FieldsOf(s->screen);
    ASSERT_EQ(fields.size(), static_cast<size_t>(s->rows * s->fieldsPerRow));
    ASSERT_LE(s->columns.size(), static_cast<size_t>(s->fieldsPerRow));
    std::vector<bool> bound(fields.size(), false);
    for (int r = 0; r < s->rows; ++r) {
      for (size_t c = 0; c < s->columns.size(); ++c) {
        const Column& column = s->columns[c];
        const FieldDescriptor& f = fields[r * s->fieldsPerRow + c];
        bound[r * s->fieldsPerRow + c] = true;
        if (f.type == FieldType::ReadOnly) {
          // A row the column does not apply to: nothing to show there.
          char text[ColumnTextBytes] = {};
          column.codec.format(column, r, text);
          EXPECT_STREQ(text, "") << column.heading << " row " << r;
          continue;
        }
        EXPECT_EQ(f.type, column.kind) << column.heading << " row " << r;
      }
    }
    for (const FormField& f : s->form) {
      ASSERT_LT(static_cast<size_t>(f.field), fields.size());
      EXPECT_EQ(fields[f.field].type, f.column.kind) << f.column.heading;
      EXPECT_FALSE(bound[f.field]) << f.column.heading << " bound twice";
      bound[f.field] = true;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].type != FieldType::ReadOnly) {
        EXPECT_TRUE(bound[i]) << "field " << i;
      }
    }
  }
}

// The system password reaches the ASCII converted file only as asterisks.
TEST(ProgrammingScreens, ThePrintedPasswordIsMasked) {
  BaseImage(SystemData);
  ImageWord(SystemData, 0x14, 0, 0) = 0x4123;
  ImageWord(SystemData, 0x14, 0, 1) = 0x4FFF;
  std::vector<PageImage> pages;
  PrintProgrammingScreen(Miscellaneous, [&](const PageImage& page) {
    pages.push_back(page);
    return 1;
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].Row(5).substr(0, 21), "Password => [****   ]");
}

}  // namespace
}  // namespace velx::testing
