/*
 * Runs short dialogs with the operator, nearly all on row 24. Each paints its text, loops on the
 * keyboard until a key it accepts as an ending, and returns a small code or the key itself. The
 * file dialogs share AskFileName, the Y/N questions AskQuestion, and the jack and DSS numbers
 * PromptNumberScreen. The file, address and number dialogs clear row 24 on the way out; a Y/N
 * question leaves its text and the answer standing.
 */
#include "ui/prompts.h"

#include <cstring>

#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/text_utils.h"
#include "ui/video.h"

namespace velx {

KeyCode PromptMenuNumber(int screen, int& number) {
  std::span<const FieldDescriptor> fields = FieldsOf(screen);
  // A screen that does not start with a menu number answers F8 at once, as if the operator had
  // left it, and number stays as it was.
  if (fields.empty() || fields[0].type != FieldType::MenuNumber) return Key::F8;
  const FieldDescriptor& menu = fields[0];
  // The text being typed; it starts each prompt as a single blank.
  static char typed[256];
  std::strcpy(typed, " ");
  PutText("Enter the number, and hit ENTER key", AttrNormal, 1, 24);
  for (;;) {
    KeyCode k = EditTextField(menu, typed, sizeof typed);
    if (k == Key::Enter) {
      long v = DecimalValue(typed);
      // The range is tested on the long, before it is narrowed to int. With a minimum of 1 and a
      // count of 3, 0 and 4 bring the error; typed is not reset, and the prompt goes on.
      if (v < menu.minimum || v > menu.count) {
        ShowError(ErrorInput);
        continue;
      }
      number = static_cast<int>(v);
      return k;
    }
    if (k == Key::F8 || k == Key::Maintenance) return k;
  }
}

namespace {

// 0 for Y or y, 1 for N or n, -1 for any other key; the whole KeyCode counts.
int YesNoAnswer(KeyCode k) {
  if (k == Key::UpperY || k == Key::LowerY) return 0;
  if (k == Key::UpperN || k == Key::LowerN) return 1;
  return -1;
}

}  // namespace

int WaitYesNo() {
  for (;;) {
    int answer = YesNoAnswer(ReadKey());
    if (answer >= 0) return answer;
    Beep();
  }
}

namespace {

int AskQuestion(const char* text, bool exitWithF8) {
  ClearRow(24);
  PutText(text, AttrNormal, 1, 24);
  // A text of 10 characters fills columns 1 to 10; a blank follows and the answer goes into column
  // 12.
  int column = static_cast<int>(std::strlen(text)) + 2;
  SetCursor(column, 24);
  ShowCursor(true);
  int answer = -1;
  while (answer < 0) {
    KeyCode k = ReadKey();
    answer = YesNoAnswer(k);
    if (answer >= 0) break;
    // Without exitWithF8 this key beeps like any other wrong one, so AskYesNo cannot return -1.
    if (exitWithF8 && k == Key::F8) {
      ShowCursor(false);
      return -1;
    }
    Beep();
  }
  // The answer is shown as a capital even when y or n was typed.
  PutCell(answer == 0 ? 'Y' : 'N', AttrNormal, column, 24);
  ShowCursor(false);
  return answer;
}

// The file name of the two file dialogs: F8, or Enter on a name that is not blank.
KeyCode AskFileName(char* name) {
  for (;;) {
    KeyCode k = InputLine(name, 8, FileNameAlphabet, 19, 24, InputNoSpace);
    if (k == Key::F8) return k;
    // Enter on a blank name, like any other key that ends the input, opens the input again.
    if (k == Key::Enter && IsBlank(name) == 0) return k;
  }
}

}  // namespace

int AskYesNo(const char* text) { return AskQuestion(text, false); }

int AskYesNoOrExit(const char* text) { return AskQuestion(text, true); }

int ConfirmLeaveUnsaved(int changed) {
  // Only the exact value 1 asks the question.
  if (changed != 1) return 1;
  return AskYesNo("Screen will be change without SAVE new data. OK?(Y/N) =>") == 0 ? 1 : 0;
}

int PromptFileNameComment(char* name, char* comment) {
  ClearRow(24);
  PutText("Enter  File Name [        ], Comment [                              ]", AttrNormal, 1, 24);
  PutTextN(name, AttrNormal, 19, 24, 8);
  PutTextN(comment, AttrNormal, 39, 24, 30);
  int result;
  for (;;) {
    if (AskFileName(name) == Key::F8) {
      result = -1;
      break;
    }
    // A key other than Enter or F8 that ends this input leads back to the file name, so both texts
    // can be corrected before the dialog closes.
    KeyCode k = InputLine(comment, 30, NameAlphabet, 39, 24, InputTypeSpace);
    if (k == Key::F8 || k == Key::Enter) {
      result = k == Key::Enter ? 0 : -1;
      break;
    }
  }
  ClearRow(24);
  return result;
}

int PromptFileNamePageLength(char* name, char* length) {
  ClearRow(24);
  PutText("Enter  File Name [        ], Page Length [  ]", AttrNormal, 1, 24);
  PutTextN(name, AttrNormal, 19, 24, 8);
  PutTextN(length, AttrNormal, 43, 24, 2);
  int result;
  for (;;) {
    if (AskFileName(name) == Key::F8) {
      result = -1;
      break;
    }
    KeyCode k = InputLine(length, 2, DigitAlphabet, 43, 24, InputNoSpace);
    if (k == Key::F8) {
      result = -1;
      break;
    }
    long v = DecimalValue(length);
    // Enter with a length of 24, or with none, does not finish: the loop starts over at the file
    // name.
    if (k == Key::Enter && IsBlank(length) == 0 && v >= 25 && v <= 99) {
      result = 0;
      break;
    }
  }
  ClearRow(24);
  return result;
}

int PromptSystemAndAddress(char* system, char* address) {
  ClearRow(24);
  PutText("Enter  System Number = [ ], Start Address = [      ]", AttrNormal, 1, 24);
  PutTextN(system, AttrNormal, 25, 24, 1);
  PutTextN(address, AttrNormal, 46, 24, 6);
  int result;
  for (;;) {
    KeyCode k = InputLine(address, 6, HexAlphabet, 46, 24, InputNoSpace);
    // These keys move from the address to the system number. Enter there does not finish the
    // dialog, because the test below takes only Esc and F8; the loop reopens the address, and
    // Enter ends it from there.
    if (k == Key::ShiftTab || k == Key::Tab || k == Key::Left || k == Key::Right)
      k = InputLine(system, 1, SystemNumberAlphabet, 25, 24, InputNoSpace);
    else if (k == Key::Enter) {
      result = 0;
      break;
    }
    if (k == Key::Esc || k == Key::F8) {
      result = k == Key::Esc ? 1 : -1;
      break;
    }
  }
  ClearRow(24);
  return result;
}

namespace {

// The jack and DSS number questions: a screen of their own with only EXIT.
int PromptNumberScreen(const char* title, int page, const char* prompt, int column, int width, const char* alphabet,
                       char* number) {
  ClearScreen();
  DrawHeader();
  PutText(title, AttrNormal, 1, 1);
  // "Flexible Keys" fills columns 1 to 13, so the digit stands after one blank. Only the last
  // digit is shown: page 12 gives 2. Page 0 shows none.
  if (page > 0) PutCell(static_cast<uint8_t>('0' + page % 10), AttrNormal, 15, 1);
  SetLinkStatus(LinkType);
  DrawFunctionKeyLabels(KeySetTable[KeySetExitOnly].labels);
  ClearRow(24);
  PutText(prompt, AttrNormal, 1, 24);
  int result;
  for (;;) {
    KeyCode k = InputLine(number, width, alphabet, column, 24, InputNoSpace);
    if (k == Key::Enter || k == Key::F8) {
      result = k == Key::Enter ? 0 : -1;
      break;
    }
  }
  ClearRow(24);
  return result;
}

}  // namespace

int PromptJackNumber(char* number, int page) {
  return PromptNumberScreen("Flexible Keys", page, "Enter jack no. = [  ]", 19, 2, DigitAlphabet, number);
}

int PromptDssNumber(char* number) {
  // The column is the first cell inside the bracket: '[' is character 17 of this text, so input
  // starts in 18. Rewording the prompt means moving it.
  return PromptNumberScreen("DSS", 0, "Enter DSS no. = [ ]", 18, 1, Digit1To8Alphabet, number);
}

}  // namespace velx
