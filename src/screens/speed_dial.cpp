// Speed Dial: the 100 system speed dial entries, 20 a page, each a name and a number.
#include "screens/system_screens.h"
#include "screens/registry.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x01, 0x02};

constexpr int EntriesPerPage = 20;

constexpr RowLabels EntryNumbers[] = {{NumberFormat::Two, 20, 4, EntriesPerPage, 0}};

// The "S" of a number stands in pairs; one alone cannot be dialled.
int PairedS(const char* text) {
  int count = 0;
  for (const char* c = text; *c; ++c)
    if (*c == 'S' || *c == 's') ++count;
  return count % 2 == 0;
}

const Column Columns[] = {
    {"Name", FieldType::BracketedText, {0x02, EntityItem, 0, 0xFFFF, 0, 5}, CharString},
    {"Number",
     FieldType::BracketedText,
     {0x01, EntityItem, 0, 0xFFFF, 0, 7},
     DialNumberItem,
     PairedS,
     nullptr,
     "an odd number of \"S\""},
};

}  // namespace

const ProgrammingScreen SpeedDial{
    .screen = ScreenSpeedDial,
    .fetchList = BlockList,
    .sendList = BlockList,
    .pages = 5,
    .rows = EntriesPerPage,
    .fieldsPerRow = 2,
    .labels = EntryNumbers,
    .columns = Columns,
    .counted = "entries",
};

}  // namespace velx
