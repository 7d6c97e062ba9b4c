#pragma once
// --trace=FILE: a readable transcript of the link for troubleshooting. Off unless
// asked for; each entry carries the tool's clock in seconds.
#include <cstdint>

namespace velx {

int OpenLinkTrace(const char* path);  // 1 opened, 0 not
void CloseLinkTrace();
bool LinkTraceOn();

// A text line sent ('>') or received ('<'); a secret line is written as asterisks.
void TraceLine(char direction, const char* text, bool secret = false);
void TraceEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A request, the reply as it stands in the reply buffer, and the transaction's result.
void TracePacket(const uint8_t* request, const uint8_t* reply, int result);

}  // namespace velx
