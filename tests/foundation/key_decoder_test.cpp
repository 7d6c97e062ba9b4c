/*
 * Feeds terminal bytes to KeyDecoder at made-up times and checks the key codes that come out. The
 * table of sequences and the tests of dropped input go through Decode, which starts a fresh
 * decoder for each input; tests that need two feeds, extra sequences or a deadline drive a decoder
 * by hand. Either way Feed hands over bytes with their arrival time, the decoder's Decode turns
 * what is settled by the given time into keys, and HasKey and TakeKey empty the queue.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/keyboard.h"

namespace velx {
namespace {

// Decodes at the time of arrival and again at afterMs, so that input still waiting for more bytes
// reaches its deadline. A lone Esc waits 50 ms, so the default of 100 settles it.
std::vector<KeyCode> Decode(const std::string& bytes, uint64_t afterMs = 100) {
  KeyDecoder d;
  d.Feed(bytes.data(), bytes.size(), 0);
  d.Decode(0);
  d.Decode(afterMs);
  std::vector<KeyCode> keys;
  while (d.HasKey()) keys.push_back(d.TakeKey());
  return keys;
}

TEST(KeyDecoder, TerminalSequencesBecomeKeyCodes) {
  struct Case {
    const char* bytes;
    KeyCode key;
  } cases[] = {
      // xterm, tmux and screen
      {"\033OP", Key::F1},
      {"\033OQ", Key::F2},
      {"\033OR", Key::F3},
      {"\033OS", Key::F4},
      {"\033[15~", Key::F5},
      {"\033[17~", Key::F6},
      {"\033[18~", Key::F7},
      {"\033[19~", Key::F8},
      {"\033[1;2P", 0x5400},
      {"\033[19;2~", 0x5B00},
      {"\033[1;3P", 0x6800},
      {"\033[18;3~", Key::AltF7},
      {"\033[A", Key::Up},
      {"\033OB", Key::Down},
      {"\033[D", Key::Left},
      {"\033OC", Key::Right},
      {"\033[5~", Key::PgUp},
      {"\033[6~", Key::PgDn},
      {"\033[2~", Key::Ins},
      {"\033[3~", Key::Del},
      {"\033[1;5H", Key::CtrlHome},
      {"\033[7;5~", Key::CtrlHome},
      {"\033[Z", Key::ShiftTab},
      // the Linux console and rxvt
      {"\033[[A", Key::F1},
      {"\033[[E", Key::F5},
      {"\033[11~", Key::F1},
      {"\033[14~", Key::F4},
      {"\033[25~", 0x5400},
      {"\033[34~", 0x5B00},
      // the numeric keypad in application mode: the BIOS's keypad codes, its Enter the Enter
      {"\033Op", 0x5230},
      {"\033Oq", 0x4F31},
      {"\033Os", 0x5133},
      {"\033Ou", 0x4C35},
      {"\033Oy", 0x4939},
      {"\033OM", Key::Enter},
      {"\033Ok", 0x4E2B},
      {"\033Ol", 0x4E2B},
      {"\033Om", 0x4A2D},
      {"\033Oj", 0x372A},
      {"\033Oo", 0x352F},
      {"\033On", 0x532E},
      // Esc before the key: Alt
      {"\033p", Key::AltP},
      {"\033V", Key::AltV},
      {"\033\033[18~", Key::AltF7},
      {"\033\033OP", 0x6800},
      // plain keys
      {"\r", Key::Enter},
      {"\t", Key::Tab},
      {"\x7f", Key::Backspace},
      {"\b", Key::Backspace},
      {"\x03", Key::CtrlC},
      {"y", Key::LowerY},
      {" ", Key::Space},
  };
  for (const Case& c : cases) {
    auto keys = Decode(c.bytes);
    // The size is asserted because keys[0] must exist for the next check. Adding 1 to the text
    // leaves its first byte, mostly Esc, out of the failure message.
    ASSERT_EQ(keys.size(), 1u) << "sequence " << (c.bytes + 1);
    EXPECT_EQ(keys[0], c.key) << "sequence " << (c.bytes + 1);
  }
}

TEST(KeyDecoder, LinuxConsoleKeypadOperatorsInPlaceOfF2ToF4) {
  KeyDecoder d;
  d.AddLinuxConsoleKeypad();
  const std::string bytes = "\033OQ\033OR\033OS\033OP\033Ot";
  d.Feed(bytes.data(), bytes.size(), 0);
  d.Decode(0);
  std::vector<KeyCode> keys;
  while (d.HasKey()) keys.push_back(d.TakeKey());
  EXPECT_EQ(keys, (std::vector<KeyCode>{0x352F, 0x372A, 0x4A2D, Key::F1, 0x4B34}));
}

TEST(KeyDecoder, LoneEscWaitsItsTime) {
  KeyDecoder d;
  d.Feed("\033", 1, 1000);
  // 49 ms after the Esc is one too early; at exactly 1050 the wait of 50 ms is over.
  d.Decode(1049);
  EXPECT_FALSE(d.HasKey());
  EXPECT_EQ(d.DeadlineMs(), 1050u);
  d.Decode(1050);
  ASSERT_TRUE(d.HasKey());
  EXPECT_EQ(d.TakeKey(), Key::Esc);
  EXPECT_EQ(d.DeadlineMs(), NoDeadline);
}

TEST(KeyDecoder, EscThenLetterInTimeIsAlt) {
  KeyDecoder d;
  d.Feed("\033", 1, 0);
  d.Decode(20);
  // The letter comes 20 ms after the Esc, inside its wait, so the two feeds make one key.
  d.Feed("m", 1, 20);
  d.Decode(20);
  ASSERT_TRUE(d.HasKey());
  EXPECT_EQ(d.TakeKey(), 0x3200);
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  // The trailing letter shows where the dropped sequence ends: a decoder that gave up halfway
  // would hand out the leftover digits or the tilde before it.
  EXPECT_EQ(Decode("\033[99~a"), std::vector<KeyCode>{KeyOfChar('a')});
  EXPECT_EQ(Decode("\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17qa"), std::vector<KeyCode>{KeyOfChar('a')});
  // Esc and a digit: Esc, then the digit.
  EXPECT_EQ(Decode("\0331"), (std::vector<KeyCode>{Key::Esc, KeyOfChar('1')}));
  // An unfinished sequence at its time is dropped, not turned into keys.
  EXPECT_TRUE(Decode("\033[1;").empty());
}

TEST(KeyDecoder, TerminfoSequencesWin) {
  KeyDecoder d;
  d.AddSequence("\033[25~", Key::F9);  // a terminal whose description says so
  // Eight bytes: the five of the added sequence, then the first three of the one for Ins.
  d.Feed("\033[25~\033[2", 8, 0);
  d.Decode(0);
  ASSERT_TRUE(d.HasKey());
  EXPECT_EQ(d.TakeKey(), Key::F9);
  EXPECT_FALSE(d.HasKey());  // the rest waits to be finished
  d.Feed("~", 1, 10);
  d.Decode(10);
  EXPECT_EQ(d.TakeKey(), Key::Ins);
}

TEST(KeyDecoder, Utf8CharactersOfTheScreenSet) {
  EXPECT_EQ(Decode("\xC3\xA9"), std::vector<KeyCode>{0x82});  // é
  EXPECT_TRUE(Decode("\xE2\x82\xAC").empty());                // the euro sign has no code
}

}  // namespace
}  // namespace velx
