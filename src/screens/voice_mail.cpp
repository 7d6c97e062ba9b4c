// Voice Mail: the extension status codes and the commands the exchange dials
// to the voice mail system.
#include <array>

#include "screens/system_screens.h"
#include "screens/registry.h"

namespace velx {

namespace {

constexpr uint16_t BlockList[] = {0x27, 0x28};

constexpr int StatusCodes = 10;
constexpr int Commands = 4;

// Fields 0-9: a one-word counted digit string each (block 27); fields 10-13:
// a command item of 5 words each (block 28), in the voice mail alphabet.
std::array<FormField, StatusCodes + Commands> VoiceMailForm() {
  std::array<FormField, StatusCodes + Commands> form{};
  for (int k = 0; k < StatusCodes; ++k)
    form[static_cast<size_t>(k)] = {
        k, k, {"Extension Status", FieldType::BracketedText, {0x27, EntityItem}, CountedDigits}};
  for (int k = 0; k < Commands; ++k)
    form[static_cast<size_t>(StatusCodes + k)] = {
        StatusCodes + k,
        k,
        {"Voice Mail Command", FieldType::BracketedText, {0x28, EntityItem, 0, 0xFFFF, 0, 5}, VoiceMailCommand}};
  return form;
}
const auto Form = VoiceMailForm();

}  // namespace

const ProgrammingScreen VoiceMail{
    .screen = ScreenVoiceMail,
    .fetchList = BlockList,
    .sendList = BlockList,
    .rows = StatusCodes + Commands,
    .form = Form,
};

}  // namespace velx
