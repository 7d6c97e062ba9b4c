// Test mode: the exchange out of service, answering card queries and card
// tests on its maintenance port with "OK ..." or "ER".
#include <cstdio>

#include "exchange.h"

namespace velx::sim {

namespace {

enum class Needs { ExtCard, CoCard, Disa, Rmt, Dph, Sic, Conference, CallerIdUnit };

struct TestCommand {
  const char* name;
  int parameters;  // 0 none, 1 "s", 2 "s,x"
  Needs needs;
  int fields;  // reply fields, each digits wide
  int digits;
};

inline constexpr TestCommand TestCommands[] = {
    {"M1", 2, Needs::ExtCard, 1, 2},       // DTMF generators and receivers
    {"M3", 2, Needs::ExtCard, 1, 4},       // EXT digital path, two bits a port
    {"M4", 1, Needs::ExtCard, 1, 2},       // EXT data path
    {"M5", 1, Needs::CoCard, 1, 2},        // CO path
    {"M6", 1, Needs::CoCard, 5, 2},        // CO current, flash, pulse, DTMF, bell
    {"M7", 0, Needs::Disa, 4, 2},          // DISA path, repeater, OGM, tone
    {"M8", 0, Needs::Rmt, 1, 2},           // remote card loop backs
    {"M9", 0, Needs::Dph, 1, 2},           // doorphone ports
    {"MB", 0, Needs::Sic, 1, 8},           // SIC channels
    {"MC", 0, Needs::Conference, 1, 2},    // conference trunks
    {"MD", 2, Needs::ExtCard, 1, 2},       // PT on a port, normal path
    {"ME", 2, Needs::ExtCard, 1, 2},       // PT on a port, second try
    {"I2", 2, Needs::CallerIdUnit, 1, 2},  // Caller ID unit loop back
};

constexpr int DisaSlot = 6, RmtSlot = 7, DphSlot = 8, SicSlot = 9;

bool IsExt(uint8_t code) { return code >= CardExt1 && code <= CardExt4; }
bool IsCo(uint8_t code) { return code == CardCo1 || code == CardCo2; }

// "s" or "s,x" with single digits; false for anything else.
bool ParseArguments(const std::string& args, int count, int* s, int* x) {
  if (count == 0) return args.empty();
  if (args.size() != (count == 1 ? 1u : 3u) || args[0] < '0' || args[0] > '9') return false;
  *s = args[0] - '0';
  if (count == 1) return true;
  if (args[1] != ',' || args[2] < '0' || args[2] > '9') return false;
  *x = args[2] - '0';
  return true;
}

// A PT on every port but the last two: the first is a VB-M2410 (normal and OHCA
// paths), the others have a normal path only; port 6 has a set that only the
// second try finds; port 7 has nothing.
uint64_t DefaultPtStatus(const std::string& command, int port) {
  if (command == "MD") return port == 0 ? 0x00 : port <= 5 ? 0x08 : 0xFF;
  return port == 6 ? 0x08 : 0xFF;
}

}  // namespace

CardSetup DefaultCards(int unit) {
  CardSetup setup;
  if (unit == 0) {
    setup.slots = {CardCo1, CardExt1, CardExt2, CardCo2, CardExt3, CardExt4, CardDisa, CardRmt, CardDph, CardSic};
    setup.callerIdUnits[0] = {true, true};
    setup.callerIdUnits[3] = {true, false};
  } else {
    setup.slots = {CardCo1, CardExt1, CardExt2, CardExt3, NoCard, NoCard, NoCard, NoCard, NoCard, NoCard};
    setup.callerIdUnits[0] = {true, false};
  }
  return setup;
}

std::string Exchange::DiagStartText(bool viaModem) const {
  std::string text = "DIAG Mode Start";
  if (viaModem) {
    char digits[16];
    std::snprintf(digits, sizeof digits, " S=%d%d", settings_.modemSlot % 10, settings_.modemPort % 10);
    text += digits;
  }
  return text;
}

void Exchange::EnterDiag(uint64_t nowMs) {
  Touch(nowMs);
  diag_ = true;
  diagSystem_ = SelfUnit();
  for (int unit = 0; unit < 2; ++unit)
    if (UnitPresent(unit)) memory_[unit]->RecordMajorAlarm(MajorStatusDiagStart, clock_.Read(nowMs));
}

void Exchange::LeaveDiag(uint64_t nowMs) {
  if (!diag_) return;
  Touch(nowMs);
  diag_ = false;
  for (int unit = 0; unit < 2; ++unit)
    if (UnitPresent(unit)) memory_[unit]->RecordMajorAlarm(MajorStatusDiagEnd, clock_.Read(nowMs));
}

std::string Exchange::DiagCommand(const std::string& line, bool* endSession) {
  std::string command = line.substr(0, 2);
  std::string args = line.size() > 3 && line[2] == ' ' ? line.substr(3) : std::string();
  if (line.size() > 2 && line[2] != ' ') return "ER";
  const CardSetup& cards = settings_.cards[diagSystem_];
  int s = 0, x = 0;
  char reply[32];
  auto flag = [&](bool on) { return std::string(on ? "OK 1" : "OK 0"); };
  if (command == "SA" && args.empty()) {
    *endSession = true;
    return "OK";
  }
  if (command == "F6" && args.empty()) return diagSystem_ ? "OK 1" : "OK 0";
  if (command == "F5") {
    if (!ParseArguments(args, 1, &s, &x) || s > 1 || !UnitPresent(s)) return "ER";
    diagSystem_ = s;
    return "OK";
  }
  if (command == "A0") {
    if (!ParseArguments(args, 1, &s, &x) || s > 5) return "ER";
    uint8_t code = cards.slots[s];
    std::snprintf(reply, sizeof reply, "OK %d %d", code != NoCard, IsCo(code) ? 1 : IsExt(code) ? 2 : 0);
    return reply;
  }
  if (args.empty()) {
    if (command == "D1") return flag(cards.slots[DisaSlot] == CardDisa);
    if (command == "R1") return flag(cards.slots[RmtSlot] == CardRmt);
    if (command == "N1") return flag(cards.slots[SicSlot] == CardSic);
    // The doorphone card answers 0 when it is there.
    if (command == "H4") return flag(cards.slots[DphSlot] != CardDph);
  }
  if (command == "I1") {
    if (!ParseArguments(args, 2, &s, &x) || s > 5 || x > 1) return "ER";
    return flag(IsCo(cards.slots[s]) && cards.callerIdUnits[s][x]);
  }
  bool known = false;
  std::string result = CardTest(command, args, &known);
  return known ? result : "ER";
}

std::string Exchange::CardTest(const std::string& command, const std::string& args, bool* known) {
  const CardSetup& cards = settings_.cards[diagSystem_];
  for (const TestCommand& test : TestCommands) {
    if (command != test.name) continue;
    int s = 0, x = 0;
    if (!ParseArguments(args, test.parameters, &s, &x)) return "ER";
    bool fits = false;
    switch (test.needs) {
      case Needs::ExtCard:
        fits = IsExt(cards.slots[s]) && (test.parameters == 1 || x <= (command[1] == '1' || command[1] == '3' ? 1 : 7));
        break;
      case Needs::CoCard: fits = IsCo(cards.slots[s]); break;
      case Needs::Disa: fits = cards.slots[DisaSlot] == CardDisa; break;
      case Needs::Rmt: fits = cards.slots[RmtSlot] == CardRmt; break;
      case Needs::Dph: fits = cards.slots[DphSlot] == CardDph; break;
      case Needs::Sic: fits = cards.slots[SicSlot] == CardSic; break;
      case Needs::Conference: fits = true; break;
      case Needs::CallerIdUnit: fits = s <= 5 && x <= 1 && IsCo(cards.slots[s]) && cards.callerIdUnits[s][x]; break;
    }
    if (!fits) return "ER";
    *known = true;
    std::string key = args.empty() ? command : command + " " + args;
    auto found = cards.results.find(key);
    uint64_t value = found != cards.results.end()           ? found->second
                     : (command == "MD" || command == "ME") ? DefaultPtStatus(command, x)
                                                            : 0;
    std::string reply = "OK";
    char field[24];
    for (int k = 0; k < test.fields; ++k) {
      uint64_t mask = (1ull << (4 * test.digits)) - 1;
      uint64_t part = test.fields == 1 ? value & mask : (value >> (8 * k)) & 0xFF;
      std::snprintf(field, sizeof field, " %0*llX", test.digits, static_cast<unsigned long long>(part));
      reply += field;
    }
    return reply;
  }
  return "ER";
}

}  // namespace velx::sim
