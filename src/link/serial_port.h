#pragma once
// The port operations the link layers are built from: open and close with the
// kit's retries, flush, the line-status tests, byte and line I/O, and the two
// time bases (timer ticks, and changes of the time of day's seconds value).
#include <cstddef>
#include <cstdint>

#include "platform/services.h"

namespace velx {

constexpr int PortCount = 2;  // COM1, COM2

// Codes of OpenPort beyond those of the Ports service.
constexpr int PortErrorLineParameters = -3;

enum class LineEnd { Cr, CrLf };

[[nodiscard]] int OpenPort(int port, uint32_t baud, int parity, int stopBits, int dataBits);
void ClosePort(int port);
void FlushPort(int port);
int DsrPresent(int port);
int CarrierPresent(int port);
int PortIsOpen(int port);
void SetPortFlowControl(int port, bool xonXoff);

int SendByte(int port, uint8_t byte);  // 1 sent, 0 refused
// Handed to the port in one write (one TCP segment for a frame); what the port
// refuses from the first refused byte on is not sent.
void WriteBytes(int port, int count, const uint8_t* bytes);
int TakeByte(int port);  // the byte, or -1 when none
// The byte, or -1 after the ticks (sooner when the line is lost or F8 ends the wait).
int TakeByteWithin(int port, int ticks, uint64_t deadlineMs = NoDeadline);
// Stores bytes up to the terminator (not stored), up to size - 1 bytes, or until
// no byte has come for the given ticks; NUL-terminates. Returns the bytes stored.
// However often bytes come, the read ends once the ticks and the time that
// `size` bytes take on the line have passed, and at once when the line is lost
// or F8 ends it.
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
// The deadline, a lost line and F8 (below) end the wait too (0).
int WaitByteSeconds(int port, SecondsCount& count, int seconds, uint64_t deadlineMs = NoDeadline);
// Waits until the transmit buffer is empty (1) or `seconds` changes have passed (0).
int WaitTransmitEmpty(int port, int seconds);

// The open port, for the communication mode's wait on keys and bytes; null when closed.
Port* OpenedPort(int port);

// 1 when the port's far end has gone: a TCP connection closed, a
// pseudo-terminal given up by the other side. Nothing will come any more.
int PortHungUp(int port);
// Milliseconds that this many bytes take on the line at the port's baud rate,
// counted at 12 bits a byte (start, 8 data, parity, 2 stop), the slowest format.
uint64_t LineTimeMs(int port, size_t bytes);

// F8 inside the link's own waits. While a scope lives (a Save, a connect), every
// wait of the link looks at the keyboard at least once a tick; F8 ends it, and
// LinkAbortRequested() stays true until the outermost scope ends. Other keys are
// thrown away, as those operations do with keys.
class LinkAbortScope {
 public:
  LinkAbortScope();
  ~LinkAbortScope();
  LinkAbortScope(const LinkAbortScope&) = delete;
  LinkAbortScope& operator=(const LinkAbortScope&) = delete;
};
bool LinkAbortRequested();

// A reply that F8 cut short may still arrive on the port until this time;
// forgotten when the port opens or closes. Take returns it (0: none) and clears it.
void OweReply(int port, uint64_t untilMs);
uint64_t TakeOwedReply(int port);

// The longest of the link's bounded waits so far (a reply, a line, the quiet
// gap) against the end it was given; kept for the soak's figures.
struct LinkWaitRecord {
  uint64_t longestMs = 0;
  uint64_t allowedMs = 0;  // the bound of that longest wait
  int overruns = 0;        // waits that went past their bound by more than a tick
};
extern LinkWaitRecord LinkWaits;
// Notes one wait that began at startMs and was allowed to run to deadlineMs.
void NoteLinkWait(uint64_t startMs, uint64_t deadlineMs);

}  // namespace velx
