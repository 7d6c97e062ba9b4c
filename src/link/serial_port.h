#pragma once
// The port operations the link layers are built from: open and close with the
// kit's retries, flush, the line-status tests, byte and line I/O, and the two
// time bases (timer ticks, and changes of the time of day's seconds value).
#include <cstddef>
#include <cstdint>

#include "platform/services.h"

namespace velx {

constexpr int PortCount = 2;   // COM1, COM2

// Codes of OpenPort beyond those of the Ports service.
constexpr int PortErrorLineParameters = -3;

enum class LineEnd { Cr, CrLf };

int OpenPort(int port, uint32_t baud, int parity, int stopBits, int dataBits);
void ClosePort(int port);
void FlushPort(int port);
int DsrPresent(int port);
int CarrierPresent(int port);
int PortIsOpen(int port);
void SetPortFlowControl(int port, bool xonXoff);

int SendByte(int port, uint8_t byte);                        // 1 sent, 0 refused
void WriteBytes(int port, int count, const uint8_t* bytes);  // ends at the first refused byte
int TakeByte(int port);                                      // the byte, or -1 when none
int TakeByteWithin(int port, int ticks);                     // the byte, or -1 after the ticks
// Stores bytes up to the terminator (not stored), up to size - 1 bytes, or until
// no byte has come for the given ticks; NUL-terminates. Returns the bytes stored.
int ReadTextLine(int port, size_t size, LineEnd terminator, int ticks, char* buffer);
int ReceiveEmpty(int port);
int TransmitEmpty(int port);
void SendBreakTicks(int port, int ticks);

// The DOS seconds value, and a wait that counts its changes.
int DosSeconds();
struct SecondsCount {
  int lastSeen;
  int changes = 0;
};
SecondsCount StartSecondsCount();
// Waits (blocking on the port's input) until a byte is pending on the port (1) or
// the seconds value has changed `seconds` times (0). The count carries over.
int WaitByteSeconds(int port, SecondsCount& count, int seconds);
// Waits until the transmit buffer is empty (1) or `seconds` changes have passed (0).
int WaitTransmitEmpty(int port, int seconds);

// The open port, for the communication mode's wait on keys and bytes; null when closed.
Port* OpenedPort(int port);

}  // namespace velx
