// Absent Message: the nine messages a station can leave for its callers.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/codecs.h"
#include "screens/system_screens.h"
#include "screens/registry.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x07};

constexpr int MessageCount = 9;
constexpr int MessageWidth = 16;
// Each "%" of a message is a place the station fills in; it holds at most seven.
constexpr int MostPlaces = 7;

int CountPlaces(const char* text) {
  return static_cast<int>(std::count(text, text + strnlen(text, MessageWidth), '%'));
}

int FewEnoughPlaces(const char* text) { return CountPlaces(text) <= MostPlaces; }

// Word 0: the count of "%" in bits 15-12; words 1-8: the characters.
void FormatMessage(const Column& column, int message, char* text) {
  std::span<uint16_t> words = ColumnWords(column, message);
  std::snprintf(text, ColumnTextBytes, "%-16s", "");
  if (words.size() < 2) return;
  char stored[ColumnTextBytes];
  FormatCharString(stored, words.subspan(1));
  std::memcpy(text, stored, strnlen(stored, MessageWidth));
}

// The sixteen characters go in as they stand, blanks and all.
void ParseMessage(const Column& column, int message, const char* text) {
  std::span<uint16_t> words = ColumnWords(column, message);
  if (words.empty()) return;
  size_t length = strnlen(text, MessageWidth);
  for (size_t i = 0; i < MessageWidth && 1 + i / 2 < words.size(); ++i) {
    unsigned c = i < length ? static_cast<unsigned char>(text[i]) : ' ';
    uint16_t& word = words[1 + i / 2];
    word = static_cast<uint16_t>(i % 2 == 0 ? (word & 0x00FF) | c << 8 : (word & 0xFF00) | c);
  }
  SetBits(words[0], 0xF, 12, static_cast<unsigned>(CountPlaces(text)));
}

constexpr ColumnCodec Message{FormatMessage, ParseMessage};

const Column Columns[] = {
    {"Message",
     FieldType::BracketedText,
     {0x07, EntityItem, 0, 0xFFFF, 0, 9},
     Message,
     FewEnoughPlaces,
     nullptr,
     "more than seven \"%\""},
};

}  // namespace

const ProgrammingScreen AbsentMessage{
    .screen = ScreenAbsentMessage,
    .fetchList = BlockList,
    .sendList = BlockList,
    .rows = MessageCount,
    .columns = Columns,
};

}  // namespace velx
