// The codecs on any image words and any slot texts, each text in a buffer of
// exactly its size so that a byte read or written past it is caught; and every
// programming screen filled from, stored into and printed from such an image.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/system_data.h"
#include "screens/print_out.h"
#include "screens/programming_screen.h"
#include "screens/registry.h"
#include "ui/tables/screens.h"

namespace velx::fuzz {

namespace {

// A slot text of the input, NUL-terminated at the end of its own buffer.
std::vector<char> SlotText(FuzzInput& in, size_t max) {
  std::string text = in.Text(max);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  return buffer;
}

uint16_t Word(FuzzInput& in) { return static_cast<uint16_t>(in.Byte() << 8 | in.Byte()); }

// A buffer for a formatter that writes `width` characters and a NUL.
struct Out {
  explicit Out(size_t width) : text(width + 1, '#') { text[width] = 0; }
  char* data() { return text.data(); }
  // The last byte starts out as NUL, so this fails when a formatter has overwritten it and left no
  // NUL before it. For a width of 4 that means five characters without an end.
  void RequireEnds(const char* what) { Require(strnlen(text.data(), text.size()) < text.size(), what); }
  std::vector<char> text;
};

// Indexed by two bits of the operation byte, so it must keep four entries.
constexpr DialAlphabet Alphabets[] = {DialAlphabet::Dial, DialAlphabet::VoiceMail, DialAlphabet::Ars,
                                      DialAlphabet::PlainDigit};

// The first byte decides between printing the screen and the way an edited page takes: fill the
// slots from the image, overwrite some of them, validate, store, then copy columns. Both ways work
// on the image as earlier operations of the same input have left it.
void ExerciseScreen(const ProgrammingScreen& s, FuzzInput& in) {
  if (in.Byte() & 1) {
    PrintProgrammingScreen(s, [](const PageImage&) { return 1; });
    return;
  }
  const PageRange range = PagesOf(s);
  // Comes before the page is chosen, since a range turned round could make the divisor below zero.
  // Both ends belong to the range: for pages 2 to 4 a byte of 7 gives 2 + 7 % 3 = 3.
  Require(range.first >= 0 && range.first <= range.last && range.last < s.pages, "pages lie within the screen");
  const int page = range.first + in.Byte() % (range.last - range.first + 1);
  FillPage(s, page);
  const EditBufferBinding& binding = BindingOf(s.screen);
  const int fields = static_cast<int>(FieldsOf(s.screen).size());
  for (int field = 0; field < fields; ++field) {
    char* slot = SlotOf(binding, field);
    // A field may have no slot in the binding; there is nothing to fill or overwrite then.
    if (!slot) continue;
    Require(strnlen(slot, binding.slotWidth) < binding.slotWidth, "a filled slot ends inside its width");
    if (in.Byte() & 1) {
      // One character less than the slot is wide leaves room for the NUL, which the copy below
      // includes.
      std::string text = in.Text(binding.slotWidth - 1u);
      std::memcpy(slot, text.c_str(), text.size() + 1);
    }
  }
  int faulty = 0;
  ValidatePage(s, page, faulty);
  // Stored whatever the validation found, so StorePage has to cope with texts that ValidatePage
  // counts as faulty.
  StorePage(s, page);
  // Entities count from 1 across all pages: 3 pages of 12 rows give 1 to 36. The three numbers
  // below are drawn separately, so they may coincide or come in any order.
  const int entities = s.pages * s.rows;
  CopyColumns(s, 1 + in.Byte() % entities, 1 + in.Byte() % entities, 1 + in.Byte() % entities);
}

}  // namespace

// Runs one input: it sets up the image, the unit configuration and the current page, then carries
// out operations until the bytes are used up. The image is not reset between operations, so what
// one stores the next ones read.
int Codecs(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  // The image: the input's first bytes over and over.
  std::span<const uint8_t> seed = in.Chunk();
  // Each word takes two bytes of the seed, high byte first, wrapping round at its end: a seed of A
  // B C gives the words AB, CA, BC. An empty seed must be handled apart, as the remainder by its
  // size would divide by zero.
  for (int i = 0; i < BlockAreaWords; ++i)
    SystemData.Words[i] =
        seed.empty() ? 0xFFFF
                     : static_cast<uint16_t>(seed[(2 * i) % seed.size()] << 8 | seed[(2 * i + 1) % seed.size()]);
  // Gives -1 to 2, so a negative configuration is tried as well.
  SystemData.UnitConfiguration = static_cast<int16_t>(in.Byte() % 4) - 1;
  CurrentPage = in.Byte() & 1;

  while (!in.Empty()) {
    const uint8_t op = in.Byte();
    // One byte selects twice: its remainder by 14 picks the operation, bits 5 and 6 the alphabet.
    // For 0x48, which is 72, that is operation 2 with DialAlphabet::Ars.
    const DialAlphabet alphabet = Alphabets[(op >> 5) & 3];
    uint16_t words[3] = {Word(in), Word(in), Word(in)};
    // From 0 to 3 words, so the codecs also meet an empty span.
    const size_t wordCount = in.Byte() % 4;
    std::span<uint16_t> span(words, wordCount);
    switch (op % 14) {
      case 0: {
        // Signed, so that negative positions are tried along with those beyond the 12 nibbles that
        // three words can hold.
        const int k = static_cast<int8_t>(in.Byte());
        GetNibble(span, k);
        SetNibble(span, k, in.Byte());
        DialCode(static_cast<char>(in.Byte()), alphabet);
        break;
      }
      case 1: {
        // Up to 19 digits starting as far in as 15, though the span has 12 nibbles at most:
        // running off its end is part of the test.
        const int count = in.Byte() % 20;
        const int first = in.Byte() % 16;
        Out out(static_cast<size_t>(count));
        FormatDigits(out.data(), count, span, alphabet, first);
        out.RequireEnds("digits end within their count");
        std::vector<char> text = SlotText(in, 20);
        ParseDigits(text.data(), span, alphabet, first);
        break;
      }
      case 2: {
        const int width = in.Byte() % 20;
        Out out(static_cast<size_t>(width));
        const int count = FormatCountedDigits(out.data(), width, span, alphabet);
        Require(count >= 0 && count <= width, "a counted string fits its width");
        out.RequireEnds("a counted string ends within its width");
        std::vector<char> text = SlotText(in, 20);
        ParseCountedDigits(text.data(), span, alphabet);
        break;
      }
      case 3: {
        Out out(ExtensionNumberWidth);
        FormatExtensionNumber(out.data(), words[0]);
        out.RequireEnds("an extension number is 4 characters");
        // Six characters, two more than a number has, so texts that are too long get in. The
        // lookups below receive the text whether or not it is valid.
        std::vector<char> text = SlotText(in, 6);
        ParseExtensionNumber(text.data(), words[1]);
        IsValidExtensionNumber(text.data());
        FindPortByNumber(text.data());
        FindFloatingByNumber(text.data());
        break;
      }
      case 4: {
        Out out(DestinationWidth);
        FormatDestination(out.data(), words[0]);
        out.RequireEnds("a destination is 6 characters");
        std::vector<char> text = SlotText(in, 8);
        ParseDestination(text.data(), words[1]);
        IsValidDestination(text.data());
        break;
      }
      case 5: {
        Out out(JackWidth);
        FormatJack(out.data(), words[0]);
        out.RequireEnds("a jack is 4 characters");
        std::vector<char> text = SlotText(in, 6);
        ParseJack(text.data(), words[1]);
        break;
      }
      case 6: {
        // The flag also sets the size of the buffer, so the short form is held to its own width.
        const int hoursOnly = in.Byte() & 1;
        Out out(hoursOnly ? HourWidth : TimeWidth);
        FormatTime(out.data(), words[0], hoursOnly);
        out.RequireEnds("a time fits its width");
        std::vector<char> text = SlotText(in, 12);
        ParseTime(text.data(), words[1], hoursOnly);
        break;
      }
      case 7: {
        const int unit = static_cast<int>(in.Byte() % 3);
        Out out(KeyTextWidth);
        FormatKey(out.data(), words[0], unit);
        out.RequireEnds("a key text is 21 characters");
        std::vector<char> text = SlotText(in, 24);
        ParseKey(text.data(), words[1], unit, SystemData);
        break;
      }
      case 8: {
        // Two characters to a word; with no words the buffer is a lone NUL that must survive.
        Out out(2 * wordCount);
        FormatCharString(out.data(), span);
        out.RequireEnds("a name ends within its words");
        // Up to four characters more than the words can take.
        std::vector<char> text = SlotText(in, 2 * wordCount + 4);
        ParseCharString(text.data(), span);
        break;
      }
      case 9: {
        const int unit = static_cast<int>(in.Byte() % 3);
        Out out(DialNumberWidth);
        FormatDialNumber(out.data(), words[0], unit);
        out.RequireEnds("a dial number is 16 characters");
        std::vector<char> text = SlotText(in, 20);
        ParseDialNumber(text.data(), words[1], unit);
        CountFreePoolEntries(unit);
        break;
      }
      case 10: {
        // ImageWord returns a reference, so this changes the image that later operations see. The
        // item is signed and may be negative or far too large.
        ImageWord(SystemData, in.Byte(), static_cast<int16_t>(Word(in)), in.Byte()) = words[0];
        ItemWords(SystemData, in.Byte(), static_cast<int16_t>(Word(in)));
        const int block = static_cast<int8_t>(in.Byte());
        // BlockTable is indexed directly, so the number is first brought into range: -1 becomes 63
        // and then its remainder by BlockCount. BlockWords below gets the raw number, negative
        // ones included.
        UnitOfItem(BlockTable[static_cast<size_t>(block & 0x3F) % BlockCount], static_cast<int16_t>(Word(in)));
        BlockWords(SystemData, block);
        break;
      }
      // Remainders 11 to 13 all come here, which gives the screens three shares of the fourteen.
      default: ExerciseScreen(*ProgrammingScreens[in.Byte() % ProgrammingScreens.size()], in); break;
    }
  }
  return 0;
}

}  // namespace velx::fuzz
