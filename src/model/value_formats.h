#pragma once
// Value formats several blocks share: PortCodes, jacks, floating destinations
// and the bit masks over CO lines and ports.
#include <cstdint>
#include <span>

namespace velx {

constexpr int PortCount = 128;  // two ports (main, extra device) on each of 64 jacks
constexpr int JackCount = 64;
constexpr int CoLineCount = 24;
constexpr int NoPort = -1;
constexpr uint16_t NoPortCode = 0xFFFF;

// Port p is sub-port p % 2 of jack p / 2 + 1; ports 64-127 are the slave unit's.
constexpr uint16_t PortCodeOfPort(int port) {
  return static_cast<uint16_t>(0x0100 | (port / 64) * 0x0800 | ((port / 2) % 32) * 8 | (port % 2));
}
// Any code gives a port 0-127: the bits outside unit, jack and sub-port are not looked at.
constexpr int PortOfPortCode(uint16_t code) { return ((code >> 11) & 1) * 64 + ((code >> 3) & 0x1F) * 2 + (code & 1); }
// Sub-port 0 of jack 1-64.
constexpr uint16_t JackPortCode(int jack) {
  return static_cast<uint16_t>(0x0100 | ((jack - 1) / 32) * 0x0800 | ((jack - 1) % 32) * 8);
}
constexpr int JackOfPortCode(uint16_t code) { return ((code >> 11) & 1) * 32 + ((code >> 3) & 0x1F) + 1; }

// The floating destinations in the order of block 04's FloatingNumber words:
// external pagers 1-4, DISA 1 and 2, modem.
constexpr int FloatingCount = 7;
inline constexpr uint16_t FloatingPortCodes[FloatingCount] = {0x2080, 0x2081, 0x2880, 0x2881, 0x2200, 0x2201, 0x2240};
// Position 0-6 of a floating destination code, or -1.
constexpr int FloatingPosition(uint16_t code) {
  for (int i = 0; i < FloatingCount; ++i)
    if (FloatingPortCodes[i] == code) return i;
  return -1;
}

// Bit n of a mask over CO lines or ports: bit n % 16 of word n / 16. A bit
// outside the words reads 0 and is not written.
constexpr int MaskBit(std::span<const uint16_t> mask, int n) {
  if (n < 0 || static_cast<size_t>(n / 16) >= mask.size()) return 0;
  return (mask[n / 16] >> (n % 16)) & 1;
}
constexpr void SetMaskBit(std::span<uint16_t> mask, int n, int on) {
  if (n < 0 || static_cast<size_t>(n / 16) >= mask.size()) return;
  uint16_t bit = static_cast<uint16_t>(1u << (n % 16));
  mask[n / 16] = static_cast<uint16_t>(on ? (mask[n / 16] | bit) : (mask[n / 16] & ~bit));
}

}  // namespace velx
