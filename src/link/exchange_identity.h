#pragma once
// What the tool has learnt of the exchange at the other end since it logged
// in: the identification of the welcome line and the units' version texts, as
// far as something has read them. Each login starts afresh.
#include <cstdint>
#include <string>

namespace velx {

// Counts the logins of the run, so that what was known of one exchange is
// never taken for the next one's.
extern uint32_t LinkGeneration;

void StartExchangeIdentity();
// A version reply that arrived for request; other Packets pass unnoticed.
void NoteVersionReply(const uint8_t* request, const uint8_t* reply);
// The unit's (0 master, 1 slave) version text, trailing blanks trimmed; empty
// until a reply was seen.
std::string KnownVersionText(int unit);

}  // namespace velx
