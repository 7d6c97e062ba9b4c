/*
 * Keeps one version text per unit, filled from version replies and emptied at each login, when
 * LinkGeneration also goes up.
 */
#include "link/exchange_identity.h"

#include "link/packet.h"

namespace velx {

uint32_t LinkGeneration = 0;

namespace {

constexpr int VersionWidth = 16;
std::string VersionTexts[2];

}  // namespace

void StartExchangeIdentity() {
  ++LinkGeneration;
  VersionTexts[0].clear();
  VersionTexts[1].clear();
}

void NoteVersionReply(const uint8_t* request, const uint8_t* reply) {
  if (request[1] != PacketType::ReadVersion || request[2] > 1) return;
  std::string text;
  for (int i = 0; i < VersionWidth; ++i) {
    uint8_t c = reply[3 + i];
    text += c < 0x20 || c >= 0x7F ? ' ' : static_cast<char>(c);
  }
  // For sixteen blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  VersionTexts[request[2]] = text;
}

std::string KnownVersionText(int unit) { return unit == 0 || unit == 1 ? VersionTexts[unit] : std::string(); }

}  // namespace velx
