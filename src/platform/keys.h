#pragma once
// The KeyCodes the tool names, and how a typed character becomes one: the
// BIOS's codes of a US keyboard, shared by the key decoders and the key reader.
#include <cstdint>

#include "platform/services.h"

namespace velx {

namespace Key {
constexpr KeyCode Esc = 0x011B;
constexpr KeyCode Backspace = 0x0E08;
constexpr KeyCode ShiftTab = 0x0F00;
constexpr KeyCode Tab = 0x0F09;
constexpr KeyCode Enter = 0x1C0D;
constexpr KeyCode Space = 0x3920;
constexpr KeyCode UpperY = 0x1559;
constexpr KeyCode LowerY = 0x1579;
constexpr KeyCode UpperN = 0x314E;
constexpr KeyCode LowerN = 0x316E;
constexpr KeyCode F1 = 0x3B00;
constexpr KeyCode F2 = 0x3C00;
constexpr KeyCode F3 = 0x3D00;
constexpr KeyCode F4 = 0x3E00;
constexpr KeyCode F5 = 0x3F00;
constexpr KeyCode F6 = 0x4000;
constexpr KeyCode F7 = 0x4100;
constexpr KeyCode F8 = 0x4200;
constexpr KeyCode F9 = 0x4300;
constexpr KeyCode F10 = 0x4400;
constexpr KeyCode Home = 0x4700;
constexpr KeyCode Up = 0x4800;
constexpr KeyCode PgUp = 0x4900;
constexpr KeyCode Left = 0x4B00;
constexpr KeyCode Right = 0x4D00;
constexpr KeyCode End = 0x4F00;
constexpr KeyCode Down = 0x5000;
constexpr KeyCode PgDn = 0x5100;
constexpr KeyCode Ins = 0x5200;
constexpr KeyCode Del = 0x5300;
constexpr KeyCode ShiftF1 = 0x5400;  // .. ShiftF8 0x5B00
constexpr KeyCode AltF1 = 0x6800;    // .. AltF8 0x6F00
constexpr KeyCode AltF7 = 0x6E00;
constexpr KeyCode CtrlHome = 0x7700;
constexpr KeyCode AltP = 0x1900;
constexpr KeyCode AltV = 0x2F00;
constexpr KeyCode CtrlC = 0x2E03;  // the terminal's Ctrl+C; the tool's Ctrl+Break
constexpr KeyCode Maintenance = 0xFFFF;
}  // namespace Key

constexpr KeyCode KeyMaintenance = Key::Maintenance;

// BIOS scan code of a US keyboard for a printable ASCII character (0 if none).
uint8_t ScanCodeOf(char c);
// KeyCode of a typed character, as the BIOS gives it.
KeyCode KeyOfChar(char c);
// KeyCode of Alt+letter (scan code, ASCII 0); 0 when c is not a letter.
KeyCode AltKeyOfLetter(char c);
}  // namespace velx
