/*
 * Collects terminal bytes in pending_ and takes keys off its front. Feed appends, Decode then
 * calls Match until nothing is left or the front is an unfinished sequence, and TakeKey hands out
 * finished keys in order. Match tries the registered sequences before the built-in rules, and
 * MatchEscape parses what begins with Esc and leaves the key code to the table functions. A length
 * of 0 means wait, so once EscapeWaitMs has passed the matchers are told the input is final and
 * must consume at least one byte.
 */
#include "platform/key_decoder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace velx {

namespace {

constexpr char Esc = 0x1B;

enum Modifier { None = 0, Shift = 1, Alt = 2, Ctrl = 4 };

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
int ModifierOf(int parameter) { return parameter >= 2 ? parameter - 1 : None; }

// F1..F12 with a modifier, as the BIOS numbers them.
KeyCode FunctionKey(int n, int mods) {
  // Alt wins over Ctrl and Ctrl over Shift when several are held. Ctrl+F5 gives 0x5E + 4 = 0x62,
  // so 0x6200; F11 and F12 have ranges of their own, so Alt+F12 gives 0x8B + 1, so 0x8C00.
  if (n < 1 || n > 12) return 0;
  if (n <= 10) {
    int base = 0x3B;
    if (mods & Alt)
      base = 0x68;
    else if (mods & Ctrl)
      base = 0x5E;
    else if (mods & Shift)
      base = 0x54;
    return static_cast<KeyCode>((base + n - 1) << 8);
  }
  int base = 0x85;
  if (mods & Alt)
    base = 0x8B;
  else if (mods & Ctrl)
    base = 0x89;
  else if (mods & Shift)
    base = 0x87;
  return static_cast<KeyCode>((base + n - 11) << 8);
}

KeyCode CursorKey(char final, int mods) {
  bool ctrl = mods & Ctrl;
  switch (final) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    // Ctrl changes the code only where a case tests it; elsewhere the modifier is dropped and the
    // plain key is returned.
    case 'C': return ctrl ? 0x7400 : Key::Right;
    case 'D': return ctrl ? 0x7300 : Key::Left;
    case 'H': return ctrl ? Key::CtrlHome : Key::Home;
    case 'F': return ctrl ? 0x7500 : Key::End;
    case 'P': return FunctionKey(1, mods);
    case 'Q': return FunctionKey(2, mods);
    case 'R': return FunctionKey(3, mods);
    case 'S': return FunctionKey(4, mods);
    case 'Z': return Key::ShiftTab;
    default: return 0;
  }
}

// ESC [ n ~ keys of xterm, the Linux console, rxvt, screen and tmux.
KeyCode TildeKey(int n, int mods) {
  bool ctrl = mods & Ctrl;
  switch (n) {
    case 1:
    case 7: return ctrl ? Key::CtrlHome : Key::Home;
    case 2: return Key::Ins;
    case 3: return Key::Del;
    case 4:
    case 8: return ctrl ? 0x7500 : Key::End;
    case 5: return ctrl ? 0x8400 : Key::PgUp;
    case 6: return ctrl ? 0x7600 : Key::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    // The numbers skip 16 and 22, so the offset grows by one after each gap: 15 is F5, 17 is F6,
    // 21 is F10 and 23 is F11.
    case 15: return FunctionKey(n - 10, mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(n - 11, mods);
    case 23:
    case 24: return FunctionKey(n - 12, mods);
    // F13..F20 of the Linux console and rxvt: the shifted F1..F8.
    case 25:
    case 26: return FunctionKey(n - 24, mods | Shift);
    case 28:
    case 29: return FunctionKey(n - 25, mods | Shift);
    case 31:
    case 32:
    case 33:
    case 34: return FunctionKey(n - 26, mods | Shift);
    default: return 0;
  }
}

// The numeric keypad in application mode (ESC O and a letter), as the BIOS
// gives its keys with NumLock on: keypad scan code and the character.
KeyCode KeypadKey(char final) {
  static constexpr uint8_t DigitScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  // The letters p to y stand for 0 to 9: 'r' is index 2, scan code 0x50 and character '2', so
  // 0x5032.
  if (final >= 'p' && final <= 'y') return static_cast<KeyCode>(DigitScan[final - 'p'] << 8 | ('0' + final - 'p'));
  switch (final) {
    case 'M': return Key::Enter;
    case 'k': return 0x4E2B;  // +
    case 'l': return 0x4E2B;  // the Linux console's +, elsewhere the rare separator
    case 'm': return 0x4A2D;  // -
    case 'j': return 0x372A;  // *
    case 'o': return 0x352F;  // /
    case 'n': return 0x532E;  // .
    case 'X': return KeyOfChar('=');
    default: return 0;
  }
}

bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

void KeyDecoder::AddSequence(std::string sequence, KeyCode key) {
  // An empty sequence would match any input with length 0, which Decode takes as unfinished, and
  // no key would come through again.
  if (sequence.empty() || key == 0) return;
  sequences_.emplace_back(std::move(sequence), key);
  // Longest first, so a prefix never hides a longer key.
  std::stable_sort(sequences_.begin(), sequences_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void KeyDecoder::AddLinuxConsoleKeypad() {
  AddSequence("\033OQ", 0x352F);
  AddSequence("\033OR", 0x372A);
  AddSequence("\033OS", 0x4A2D);
}

void KeyDecoder::Feed(const char* bytes, size_t count, uint64_t nowMs, uint64_t arrival) {
  if (count == 0) return;
  arrival_ = arrival;
  // The wait runs from the oldest undecided byte; later bytes do not extend it.
  if (pending_.empty()) pendingSinceMs_ = nowMs;
  pending_.append(bytes, count);
}

uint64_t KeyDecoder::DeadlineMs() const { return pending_.empty() ? NoDeadline : pendingSinceMs_ + EscapeWaitMs; }

KeyCode KeyDecoder::TakeKey() {
  if (keys_.empty()) return 0;
  KeyCode k = keys_.front().key;
  keys_.pop_front();
  return k;
}

void KeyDecoder::Decode(uint64_t nowMs) {
  while (!pending_.empty()) {
    bool final = nowMs >= pendingSinceMs_ + EscapeWaitMs;
    auto [length, key] = Match(final);
    if (length == 0) return;  // wait for the rest
    pending_.erase(0, length);
    if (key != 0) keys_.push_back({key, arrival_});
    // What remains gets a full wait of its own, so an Esc behind a finished key is not decided on
    // too early.
    pendingSinceMs_ = nowMs;
  }
}

std::pair<size_t, KeyCode> KeyDecoder::Match(bool final) const {
  for (const auto& [sequence, key] : sequences_) {
    if (pending_.compare(0, sequence.size(), sequence) == 0) return {sequence.size(), key};
    // The input so far is the start of a registered sequence: wait, even if the built-in rules
    // could already read it as something shorter.
    if (!final && sequence.compare(0, pending_.size(), pending_) == 0) return {0, 0};
  }
  unsigned char b = static_cast<unsigned char>(pending_[0]);
  if (b == Esc) return MatchEscape(0, final);
  if (b < 0x80) return {1, KeyOfChar(static_cast<char>(b))};
  // UTF-8: a character of the screen's set arrives as the typed character.
  size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  // A continuation byte without a lead byte is dropped.
  if (need == 1) return {1, 0};
  if (pending_.size() < need)
    return final ? std::pair<size_t, KeyCode>{pending_.size(), 0} : std::pair<size_t, KeyCode>{0, 0};
  // Keeps the payload bits of the lead byte. For C3 A9, need is 2 and the mask 0x1F, which leaves
  // 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
  char32_t u = b & (0xFF >> (need + 1));
  for (size_t i = 1; i < need; ++i) {
    unsigned char c = static_cast<unsigned char>(pending_[i]);
    // Drops only the broken start; the byte that does not fit stays and is decoded afresh.
    if ((c & 0xC0) != 0x80) return {i, 0};
    u = (u << 6) | (c & 0x3F);
  }
  uint8_t code = UnicodeToCp437(u, 0);
  return {need, code};
}

// pending_[at] is Esc.
std::pair<size_t, KeyCode> KeyDecoder::MatchEscape(size_t at, bool final) const {
  const std::string& p = pending_;
  size_t n = p.size() - at;
  if (n == 1) return final ? std::pair<size_t, KeyCode>{1, Key::Esc} : std::pair<size_t, KeyCode>{0, 0};
  char next = p[at + 1];
  if (next == '[' || next == 'O') {
    size_t i = at + 2;
    // The Linux console's F1..F5: ESC [ [ A..E.
    if (next == '[' && i < p.size() && p[i] == '[') {
      if (i + 1 >= p.size())
        return final ? std::pair<size_t, KeyCode>{p.size() - at, 0} : std::pair<size_t, KeyCode>{0, 0};
      char f = p[i + 1];
      KeyCode key = f >= 'A' && f <= 'E' ? FunctionKey(f - 'A' + 1, None) : 0;
      return {i + 2 - at, key};
    }
    std::vector<int> params;
    int value = -1;
    while (i < p.size() && !IsFinalByte(p[i])) {
      char c = p[i];
      if (c >= '0' && c <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (c - '0');
        // The cap keeps a long run of digits from overflowing the int.
        if (value > 9999) value = 9999;
      } else if (c == ';') {
        // An omitted parameter before a semicolon counts as 1, so the modifier after it keeps its
        // place.
        params.push_back(value < 0 ? 1 : value);
        value = -1;
      }
      ++i;
    }
    if (i >= p.size()) {
      if (!final) return {0, 0};
      // Esc and a letter that happened to be [ or O: Alt+that letter.
      if (n == 2) return {2, next == 'O' ? AltKeyOfLetter('O') : KeyCode(0)};
      return {p.size() - at, 0};
    }
    if (value >= 0) params.push_back(value);
    char f = p[i];
    size_t length = i + 1 - at;
    if (f == '~') {
      int code = params.empty() ? 0 : params[0];
      int mods = params.size() > 1 ? ModifierOf(params[1]) : None;
      return {length, TildeKey(code, mods)};
    }
    // A bare ESC O letter is tried as a keypad key first; letters the keypad does not use, such as
    // P or A, go on to CursorKey.
    if (next == 'O' && params.empty())
      if (KeyCode key = KeypadKey(f)) return {length, key};
    int mods = None;
    if (params.size() > 1)
      mods = ModifierOf(params[1]);
    else if (next == 'O' && params.size() == 1)
      mods = ModifierOf(params[0]);  // older xterm: ESC O 2 P
    // ESC [ 1 ; 5 C arrives here with parameters 1 and 5: 5 becomes Ctrl, and the result is length
    // 6 and key 0x7400.
    return {length, CursorKey(f, mods)};
  }
  if (next == Esc) {
    // Esc followed by an F-key: Alt+F-key.
    auto [length, key] = MatchEscape(at + 1, final);
    if (length == 0) return {0, 0};
    uint8_t scan = key >> 8;
    // Only plain F1 to F10 (scan codes 0x3B to 0x44) take the Alt. ESC ESC O P gives 0x3B00
    // inside, then 0x6800 with length 4. For anything else the first Esc is a key by itself and
    // the rest is decoded again.
    if ((key & 0xFF) == 0 && scan >= 0x3B && scan <= 0x44)
      return {length + 1, static_cast<KeyCode>((scan - 0x3B + 0x68) << 8)};
    return {1, Key::Esc};
  }
  if (std::isalpha(static_cast<unsigned char>(next))) return {2, AltKeyOfLetter(next)};
  // Only the Esc is consumed; the byte after it becomes a key of its own.
  return {1, Key::Esc};
}

}  // namespace velx
