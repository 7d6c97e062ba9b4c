#pragma once
// The RS-232C Connect, MODEM Connect and VELX Disconnect screens of the
// Connect/Disconnect menu, and the disconnect they share.
namespace velx {

struct DirectSettings;
struct ModemSettings;

// The connect of either screen once its fields are read, shared with the
// command line: the link comes up and becomes the link in use (LinkType,
// LinkPort, LinkNlCode, ReplyTimeout, OrgConType). LinkConnected or the
// failure of the connect; no message is shown.
int ConnectOverCable(const DirectSettings& settings, const char* password);
int ConnectByModem(const ModemSettings& settings, const char* password);

// The entries of the menu's leaves; 1: back to the menu.
int Rs232cConnectScreen();
int ModemConnectScreen();
int DisconnectScreen();

// Takes down whatever link is up (a logout first); the link counts as down afterwards.
void Disconnect();

}  // namespace velx
