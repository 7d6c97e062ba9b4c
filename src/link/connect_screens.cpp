/*
 * Drives the two connect screens and the disconnect screen. RunConnectScreen loops over the field
 * editor and calls the connect function it was given on F7; that function validates the fields,
 * drops the old link, logs in through ConnectOverCable or ConnectByModem, and finishes in
 * CompleteConnect. The two link functions record port, newline code and timeout in shared
 * variables, which Disconnect later reads to choose and address the logout.
 */
#include "link/connect_screens.h"

#include <cstdio>

#include "link/comm_settings.h"
#include "link/communication_mode.h"
#include "link/modem.h"
#include "link/session.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_line.h"
#include "ui/painter.h"
#include "ui/tables/key_sets.h"
#include "ui/tables/messages.h"
#include "ui/tables/screens.h"
#include "ui/video.h"

namespace velx {

namespace {

// Stay sends the user back to the field editor; Connected ends the screen.
enum class Outcome { Stay, Connected };

// The connection line, the settings kept for next time, then F8 back to the menu.
void CompleteConnect() {
  // Room for 80 characters and the terminator; snprintf cuts off a longer text.
  char line[81];
  std::snprintf(line, sizeof line, "%s(VELX ID=> %s)", StatusMessages[StatusConnected].text, ExchangeId);
  ClearRow(24);
  PutText(line, StatusMessages[StatusConnected].attribute, 1, 24);
  WriteSettingsFile();
  DrawFunctionKeyLabels(KeySetTable[KeySetExitOnly].labels);
  while (ReadKey() != Key::F8) Beep();
}

// The format check comes before Disconnect, so a refused format costs nothing. The password is
// taken after it, so a missing one is reported with the old link already down.
Outcome ConnectRs232c() {
  if (!LineFormatAccepted()) {
    ShowError(ErrorParameter);
    return Outcome::Stay;
  }
  Disconnect();
  const DirectSettings s = DirectSettingsFromFields();
  char password[PasswordWidth + 1];
  if (!TakePassword(ScreenRs232cConnect, password)) {
    ShowError(ErrorNoPassword);
    return Outcome::Stay;
  }
  ShowStatus(StatusConnecting);
  const int result = ConnectOverCable(s, password);
  if (result != LinkConnected) {
    ShowError(ConnectErrorNumber(result));
    return Outcome::Stay;
  }
  CompleteConnect();
  return Outcome::Connected;
}

// The modem fields hold no word length, parity or stop bit, so there is no line format to check.
Outcome ConnectModemScreen() {
  Disconnect();
  const ModemSettings s = ModemSettingsFromFields();
  char password[PasswordWidth + 1];
  if (!TakePassword(ScreenModemConnect, password)) {
    ShowError(ErrorNoPassword);
    return Outcome::Stay;
  }
  ShowStatus(StatusConnecting);
  const int result = ConnectByModem(s, password);
  if (result != LinkConnected) {
    ShowError(ConnectErrorNumber(result));
    return Outcome::Stay;
  }
  CompleteConnect();
  return Outcome::Connected;
}

// The field editor loop of both connect screens.
int RunConnectScreen(int screen, int fieldCount, Outcome (*connect)()) {
  PrepareConnectFields();
  const EditBufferBinding& binding = BindingOf(screen);
  PaintScreen(screen, binding, 0);
  int field = 0;
  for (;;) {
    const KeyCode k = FieldEditor(screen, binding, fieldCount, 1, field);
    if (k == Key::F8) return 1;
    if (k == Key::F7) {
      // After a failed connect the loop goes on, so the fields can be corrected and F7 pressed
      // again.
      if (connect() == Outcome::Connected) return 1;
    } else if (k == Key::AltF7) {
      CommunicationMode(screen);
    } else {
      Beep();
    }
  }
}

}  // namespace

int ConnectOverCable(const DirectSettings& s, const char* password) {
  const int result = ConnectDirect(s.port, s.baud, s.parity, s.stopBits, s.dataBits, s.nlCode, password);
  // The shared link variables are set only after a successful login; a failure leaves them as they
  // were.
  if (result != LinkConnected) return result;
  SetLinkStatus(Rs232cLink);
  ReplyTimeout = DirectReplyTimeout(s.baud);
  LinkPort = s.port;
  LinkNlCode = s.nlCode;
  return result;
}

int ConnectByModem(const ModemSettings& s, const char* password) {
  int result;
  if (s.orgConType == 0)
    // Manual: the modem has been connected by hand; log in as over a cable.
    result = ConnectDirect(s.port, s.baud, 0, 1, 8, s.nlCode, password);
  else
    result = ConnectModemWith(s, password);
  if (result != LinkConnected) return result;
  SetLinkStatus(ModemLink);
  ReplyTimeout = ModemReplyTimeout(s.baud);
  LinkPort = s.port;
  LinkNlCode = s.nlCode;
  // Disconnect needs this to tell a dialled link from one connected by hand.
  OrgConType = s.orgConType;
  return result;
}

int Rs232cConnectScreen() { return RunConnectScreen(ScreenRs232cConnect, Rs232cField::Count, ConnectRs232c); }

int ModemConnectScreen() { return RunConnectScreen(ScreenModemConnect, ModemField::Count, ConnectModemScreen); }

void Disconnect() {
  // Makes the call harmless without a link, so the connect functions can call it unconditionally.
  if (LinkType == NotConnected) return;
  ShowStatus(StatusDisconnecting);
  // OrgConType may still be 1 from an earlier modem link when a cable is in use, hence the test of
  // LinkType first. A manual modem link was logged in as over a cable and is logged out the same
  // way.
  if (LinkType == ModemLink && OrgConType == 1)
    DisconnectModem(LinkPort, LinkNlCode);
  else
    DisconnectDirect(LinkPort, LinkNlCode);
  // Whatever the logout answered, the link is down now.
  ShowStatus(StatusDisconnected);
  SetLinkStatus(NotConnected);
}

// Until Enter is pressed, F8 leaves with the link untouched. After the disconnect only F8 goes
// back; other keys beep.
int DisconnectScreen() {
  PaintScreen(ScreenDisconnect, BindingOf(ScreenDisconnect), 0);
  ShowCursor(false);
  for (;;) {
    const KeyCode k = ReadKey();
    if (k == Key::F8) return 1;
    if (k == Key::Enter) break;
    Beep();
  }
  ClearRow(10);
  Disconnect();
  while (ReadKey() != Key::F8) Beep();
  return 1;
}

}  // namespace velx
