#pragma once
// The RS-232C Connect, MODEM Connect and VELX Disconnect screens of the
// Connect/Disconnect menu, and the disconnect they share.
namespace velx {

// The entries of the menu's leaves; 1: back to the menu.
int Rs232cConnectScreen();
int ModemConnectScreen();
int DisconnectScreen();

// Takes down whatever link is up (a logout first); the link counts as down afterwards.
void Disconnect();

}  // namespace velx
