#pragma once
// The fuzz targets: each takes one input and returns 0; a broken property
// aborts. fuzz_<name> runs one under libFuzzer; test_fuzz replays the corpora.
#include <cstddef>
#include <cstdint>

namespace velx::fuzz {

int ReplyReader(const uint8_t* data, size_t size);
int LineReader(const uint8_t* data, size_t size);
int LoginDialogue(const uint8_t* data, size_t size);
int SystemDataFile(const uint8_t* data, size_t size);
int SettingsFile(const uint8_t* data, size_t size);
int KeyDecoding(const uint8_t* data, size_t size);
int Codecs(const uint8_t* data, size_t size);
int SimulatedExchange(const uint8_t* data, size_t size);
int TransferOracle(const uint8_t* data, size_t size);
int PageDiff(const uint8_t* data, size_t size);
int ModemResults(const uint8_t* data, size_t size);
int TestModeReplies(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // as the file <name>_target.cpp and the corpus folder
  int (*run)(const uint8_t* data, size_t size);
};

inline constexpr Target Targets[] = {
    {"reply_reader", ReplyReader},
    {"line_reader", LineReader},
    {"login", LoginDialogue},
    {"system_data_file", SystemDataFile},
    {"settings_file", SettingsFile},
    {"key_decoder", KeyDecoding},
    {"codecs", Codecs},
    {"exchange", SimulatedExchange},
    {"transfer_oracle", TransferOracle},
    {"page_diff", PageDiff},
    {"modem_results", ModemResults},
    {"test_mode_replies", TestModeReplies},
};

}  // namespace velx::fuzz
