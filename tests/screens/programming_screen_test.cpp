// The pattern's screens against their screen tables: a column bound to the
// wrong field would store one field's text through another's parser.
#include "screens/aux_screens.h"
#include "screens/line_screens.h"
#include "screens/screen_fixture.h"
#include "screens/toll_ars_screens.h"
#include "ui/tables/screens.h"

namespace velx::testing {
namespace {

TEST(ProgrammingScreens, ColumnsMatchTheFieldTableRowByRow) {
  for (const ProgrammingScreen* s : {&CoLineSetting, &CoLineGroups, &TrsDeny, &TrsException, &ArsRoutingPlan,
                                     &ArsLeadingDigit, &AdditionalFunction, &CallerId}) {
    SCOPED_TRACE(s->screen);
    std::span<const FieldDescriptor> fields = FieldsOf(s->screen);
    ASSERT_EQ(fields.size(), static_cast<size_t>(s->rows * s->fieldsPerRow));
    ASSERT_LE(s->columns.size(), static_cast<size_t>(s->fieldsPerRow));
    for (int r = 0; r < s->rows; ++r)
      for (size_t c = 0; c < s->columns.size(); ++c)
        // A column's place that holds nothing on a row (after the 50th leading digit) is ReadOnly.
        if (fields[r * s->fieldsPerRow + c].type != FieldType::ReadOnly)
          EXPECT_EQ(fields[r * s->fieldsPerRow + c].type, s->columns[c].kind) << s->columns[c].heading;
  }
}

}  // namespace
}  // namespace velx::testing
