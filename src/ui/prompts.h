#pragma once
// Prompts of the message line: the menu number, Y/N questions and the short
// row-24 input dialogs. Dialogs return -1 when left with F8.
#include "platform/services.h"

namespace velx {

// The number input of a menu screen: Enter with number set (within the menu's
// items), F8, or KeyMaintenance.
KeyCode PromptMenuNumber(int screen, int& number);

// 0 for Y or y, 1 for N or n; every other key beeps.
int WaitYesNo();
// The question on row 24, the answer letter after it: 0 for Y, 1 for N.
int AskYesNo(const char* text);
// As AskYesNo, and -1 for F8.
int AskYesNoOrExit(const char* text);
// 1 when the screen may be left: nothing changed, or the operator said Y.
int ConfirmLeaveUnsaved(int changed);

// The texts hold the field's width + 1 bytes: name 9, comment 31, length 3,
// system 2, address 7, jack number 3, DSS number 2.
int PromptFileNameComment(char* name, char* comment);
int PromptFileNamePageLength(char* name, char* length);
// 0 on Enter, 1 on Esc, -1 on F8.
int PromptSystemAndAddress(char* system, char* address);
int PromptJackNumber(char* number, int page);
int PromptDssNumber(char* number);

}  // namespace velx
