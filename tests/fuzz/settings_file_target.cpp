// Any file as E4870COM.DAT: read when a connect screen opens, then painted,
// turned into line settings and written back as a record.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "link/comm_settings.h"
#include "ui/painter.h"
#include "ui/tables/screens.h"

namespace velx::fuzz {

namespace {

// DirectSettings may use any of these speeds, while the modem check further down accepts just 300
// and 1200.
constexpr uint32_t Bauds[] = {150, 300, 600, 1200, 2400, 4800, 9600};

bool OneOfTheBauds(uint32_t baud) {
  for (uint32_t b : Bauds)
    if (b == baud) return true;
  return false;
}

}  // namespace

int SettingsFile(const uint8_t* data, size_t size) {
  Rig rig;
  const std::filesystem::path previous = std::filesystem::current_path();
  // SettingsFileName is opened relative to the working directory, so the process moves to the
  // scratch directory for the writing and the reading, then goes back.
  std::filesystem::current_path(ScratchDirectory());
  {
    int handle = open(SettingsFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(handle >= 0, "the settings file can be written");
    Require(write(handle, data, size) == static_cast<ssize_t>(size), "the settings file takes the input");
    close(handle);
  }
  // The field contents outlive one call, so they are reset before the file is read; otherwise
  // values from the previous input could pass for this one's.
  ResetConnectFields();
  PrepareConnectFields();
  std::filesystem::current_path(previous);

  // Nothing on the screen is compared. The step shows that whatever text the file put in the
  // fields can be painted.
  for (int screen : {ScreenRs232cConnect, ScreenModemConnect}) PaintScreen(screen, BindingOf(screen), 0);

  const DirectSettings direct = DirectSettingsFromFields();
  Require(direct.port >= 0 && direct.port <= 1, "the RS-232C port is COM1 or COM2");
  Require(OneOfTheBauds(direct.baud), "the baud rate is one the screen offers");
  Require(direct.nlCode >= 0 && direct.nlCode <= 1 && direct.parity >= 0 && direct.parity <= 4 &&
              direct.dataBits >= 7 && direct.dataBits <= 8 && direct.stopBits >= 1 && direct.stopBits <= 2,
          "the line format is one the screen offers");
  const ModemSettings modem = ModemSettingsFromFields();
  Require(modem.port >= 0 && modem.port <= 1 && modem.interface >= 0 && modem.interface <= 3 &&
              (modem.baud == 300 || modem.baud == 1200) && modem.orgConType >= 0 && modem.orgConType <= 1 &&
              modem.dialMode >= 0 && modem.dialMode <= 1,
          "the modem settings are ones the screen offers");
  // strnlen stops at the end of the array, so a text without a terminator fails the check instead
  // of being read past its end.
  Require(strnlen(modem.init, sizeof modem.init) == ModemTextWidth &&
              strnlen(modem.dialNumber, sizeof modem.dialNumber) == ModemTextWidth,
          "the modem texts are 30 characters");
  char password[PasswordWidth + 1];
  Require(TakePassword(ScreenRs232cConnect, password) == 0 && password[0] == 0, "no password comes from a file");

  // A digit that fits its field is taken, and written back as it was read.
  struct Digit {
    // The offset counts from the start of the file and of the rebuilt record alike, and both
    // bounds are inclusive characters.
    size_t at;
    char lowest, highest;
  };
  // The offsets begin right after the ten-byte signature. With '3' at offset 14 the record must
  // hold '3' there too; a '7' lies outside '0' to '4' and is not compared.
  static constexpr Digit Digits[] = {{10, '1', '2'}, {11, '0', '6'}, {12, '0', '1'}, {13, '0', '1'},
                                     {14, '0', '4'}, {15, '0', '1'}, {16, '1', '2'}, {17, '0', '3'},
                                     {18, '0', '1'}, {19, '0', '1'}, {23, '0', '1'}};
  uint8_t record[SettingsFileSize];
  BuildSettingsRecord(record);
  // The size is tested first, so neither memcmp nor the digit loop reads beyond a short input.
  // Without the signature no digit is expected to survive.
  if (size >= SettingsFileSize && std::memcmp(data, "VB-MX4870 ", 10) == 0) {
    for (const Digit& d : Digits)
      if (data[d.at] >= d.lowest && data[d.at] <= d.highest)
        Require(record[d.at] == data[d.at], "a digit that fits its field is written back as read");
  }
  return 0;
}

}  // namespace velx::fuzz
