// Class of Service: what the stations of each class 1-8 may do, one row per class.
#include "screens/system_screens.h"
#include "screens/registry.h"
#include "ui/tables/range_prompts.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x1E};

constexpr int ClassCount = 8;

constexpr RowLabels ClassNumbers[] = {{NumberFormat::Three, 2, 8, ClassCount, 1}};

// Bits of the class's word in block 1E; bits 14-15 are not the screen's.
constexpr ImageField ClassBits(uint16_t mask, uint8_t shift) { return {0x1E, EntityItem, 0, mask, shift}; }

const Column Columns[] = {
    {"TRS-Level Day", FieldType::BracketedText, ClassBits(0x7, 0), OneBasedBits, NotBlank},
    {"TRS-Level Night", FieldType::BracketedText, ClassBits(0x7, 3), OneBasedBits, NotBlank},
    {"Durat Limit", FieldType::Choice, ClassBits(0x1, 8), ChoiceBits},
    {"TRNSF to CO", FieldType::Choice, ClassBits(0x1, 9), ChoiceBits},
    {"Call FWD to CO", FieldType::Choice, ClassBits(0x1, 10), ChoiceBits},
    {"Busy OVRID", FieldType::Choice, ClassBits(0x1, 11), ChoiceBits},
    {"Busy OVRID Deny", FieldType::Choice, ClassBits(0x1, 12), ChoiceBits},
    {"DND OVRID", FieldType::Choice, ClassBits(0x1, 13), ChoiceBits},
    {"Account Code", FieldType::Choice, ClassBits(0x3, 6), ChoiceBits},
};

}  // namespace

const ProgrammingScreen ClassOfService{
    .screen = ScreenClassOfService,
    .fetchList = BlockList,
    .sendList = BlockList,
    .rows = ClassCount,
    .fieldsPerRow = 9,
    .labels = ClassNumbers,
    .columns = Columns,
    .copy = {.startPrompt = RangeStartCos, .endPrompt = RangeEndCos, .firstRow = 8, .validateFirst = true},
};

}  // namespace velx
