#pragma once
// The help book: 93 pages in reading order. Each page explains the items of one
// help topic (as a rule a ScreenNumber) under numbered headings; the number of a
// heading is the help item that the field descriptors of that screen name.
#include <cstdint>
#include <span>

namespace velx {

enum HelpLineKind : uint8_t {
  HelpText = 0,
  HelpHeading = 1,  // the numbered title of one item; the marker goes at its row
};

struct HelpLine {
  uint8_t kind = HelpText;
  uint8_t column = 0;
  uint8_t row = 0;             // 3..24; row 1 holds the topic title, row 25 the key labels
  const char* text = nullptr;  // up to 80 characters
};

struct HelpPage {
  uint8_t topic = 0;
  uint8_t firstItem = 0;  // 0 and 0 for a continuation page
  uint8_t lastItem = 0;
  std::span<const HelpLine> lines;
};

constexpr int HelpPageCount = 93;
constexpr int HelpLinesPerPage = 20;
constexpr int HelpTopicTitleWidth = 34;
constexpr int HelpFirstRow = 3;
constexpr int HelpLastRow = 24;
// Topics without a page name none; 99 is the maintenance menus' "no help".
constexpr int HelpTopicCount = 44;
constexpr int HelpTopicNone = 99;

extern const HelpPage HelpBook[HelpPageCount];

// The title shown on row 1 of every page of the topic; "" for a topic without pages.
const char* HelpTopicTitle(int topic);

}  // namespace velx
