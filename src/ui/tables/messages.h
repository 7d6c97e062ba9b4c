/*
 * Two constant tables hold the tool's messages, each indexed by the enum beside it. Error texts
 * are meant to be read through ErrorText, which accepts any integer and always returns a text.
 * Status messages carry their own screen position and attribute and have no such function, so an
 * index into them must already lie within 0 to 19. In both tables the order of the rows is the
 * numbering, and moving a row changes what a number says.
 */
#pragma once
// The numbered error texts of row 24 and the fixed status messages.
#include <cstdint>

namespace velx {

// The values are spelled out because they are indices into ErrorTexts; 25 is skipped so that 26
// and 27 keep their places.
enum ErrorNumber : int {
  ErrorGeneral = 0,
  ErrorInput = 1,
  ErrorNoPassword = 2,
  ErrorNoDialNumber = 3,
  ErrorFileNotFound = 4,
  ErrorInternalMemory = 5,
  ErrorPortInitialize = 6,
  ErrorConnect = 7,
  ErrorModemInitialize = 8,
  ErrorModemConnecting = 9,
  ErrorUserAborted = 10,
  ErrorLineDisconnected = 11,
  ErrorCommunication = 12,
  ErrorNotConnected = 13,
  ErrorIllegalAddress = 14,
  ErrorIllegalPassword = 15,
  ErrorParameter = 16,
  ErrorDataBaseFile = 17,
  ErrorCardNotInstalled = 18,
  ErrorSave = 19,
  ErrorLoad = 20,
  ErrorReread = 21,
  ErrorAnotherTerminal = 22,
  ErrorCannotTest = 23,
  ErrorNoSupportDrive = 24,
  ErrorNoDataBase = 26,
  ErrorBatchMode = 27,
};

// One more than the highest number, with the empty place 25 counted in. Raise it together with the
// enum: a place left without a text is null, and ErrorText turns it into "Error".
constexpr int ErrorTableSize = 28;

// Number 25 has no text.
inline constexpr const char* ErrorTexts[ErrorTableSize] = {
    "Error",
    "Input error",
    "No PASSWORD",
    "No Dial number",
    "File not found",
    "Internal memory error",
    "Communication port initialize error",
    "VELX Connect error",
    "MODEM Initialize error",
    "MODEM Connecting error",
    "User Aborted connection",
    "Communication line disconnected",
    "Communication error",
    "Please connect with VELX by VELX Connect/Disconnect Screen",
    "Illegal ADDRESS",
    "Illegal PASSWORD",
    "Parameter error",
    "Data Base file error",
    "Card not installed",
    "Save error",
    "Load error",
    "Please re-read with System Data by Disk File Management/VELX Management Screen",
    "Anoter Terminal Connected",
    "Cannot Test",
    "No Support Drive",
    nullptr,
    "No Data Base error",
    "Cannot use in BATCH",
};

// The text of an error number; a number without a text gets the general "Error".
constexpr const char* ErrorText(int number) {
  // The range tests come first, so that the table is read only with a valid index. ErrorText(4)
  // gives "File not found", while -1, 25 and 28 all give "Error".
  if (number < 0 || number >= ErrorTableSize || ErrorTexts[number] == nullptr) return ErrorTexts[0];
  return ErrorTexts[number];
}

struct StatusMessage {
  // 135 is 128 + 7, the finished attribute with its top bit set.
  uint8_t attribute;  // 135 while an operation runs, 7 when it is done
  uint8_t column;
  uint16_t row;
  const char* text;
};

// Up to 13 the numbers go in pairs, the even one while the operation runs and the next when it is
// done. From 14 on that no longer holds: 16, 17 and 18 are all running messages, and 19 is the one
// completion text after them.
enum StatusNumber : int {
  StatusLoadingLarge = 0,
  StatusLoadedLarge = 1,
  StatusSavingLarge = 2,
  StatusSavedLarge = 3,
  StatusConverting = 4,
  StatusConverted = 5,
  StatusConnecting = 6,
  StatusConnected = 7,
  StatusDisconnecting = 8,
  StatusDisconnected = 9,
  StatusLoading = 10,
  StatusLoaded = 11,
  StatusSaving = 12,
  StatusSaved = 13,
  StatusLoadAborted = 14,
  StatusSaveAborted = 15,
  StatusLoadingMemory = 16,
  StatusSavingMemory = 17,
  StatusSavingScreen = 18,
  StatusSaveCompleted = 19,
};

constexpr int StatusMessageCount = 20;

// The first four repeat the texts of 10 to 13 but stand on row 8, in the body of the screen,
// instead of at the start of row 24.
inline constexpr StatusMessage StatusMessages[StatusMessageCount] = {
    {135, 28, 8, "Now loading system data"},
    {7, 29, 8, "System data loading completed"},
    {135, 28, 8, "Now saving system data"},
    {7, 29, 8, "System data save completed"},
    {135, 1, 24, "Now converting system data"},
    {7, 1, 24, "System data conversion completed"},
    {135, 1, 24, "Connecting VELX"},
    {7, 1, 24, "VELX Connection completed"},
    {135, 1, 24, "Disconnecting VELX"},
    {7, 1, 24, "VELX Disconnection completed"},
    {135, 1, 24, "Now loading system data"},
    {7, 1, 24, "System data loading completed"},
    {135, 1, 24, "Now saving system data"},
    {7, 1, 24, "System data save completed"},
    {7, 1, 24, "Abort system data loading"},
    {7, 1, 24, "Abort system data saving"},
    {135, 1, 24, "Now loading memory data"},
    {135, 1, 24, "Now saving memory data"},
    {135, 1, 24, "Now saving Screen"},
    {7, 1, 24, "Save completed"},
};

}  // namespace velx
