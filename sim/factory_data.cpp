// A small office on two cabinets: operator, reception and manager on the first
// jacks, sales and service behind them, a branch on the slave unit; twenty CO
// lines in four groups, DSS consoles at the operator and the branch operator,
// speed dials, toll restriction by class, a few ARS routes and Caller ID names.
#include "factory_data.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exchange.h"
#include "model/codecs.h"
#include "model/dial_pool.h"
#include "model/value_formats.h"

namespace velx::sim {

namespace {

inline constexpr const char* JackNames[64] = {
    "OPERATOR",   "RECEPTION",  "MANAGER",    "ACCOUNTS",   "SALES 1",    "SALES 2",    "SALES 3",    "DSS 1",
    "SERVICE",    "WORKSHOP",   "STORES",     "SHIPPING",   "PURCHASING", "IT SUPPORT", "PERSONNEL",  "MEETING 1",
    "MEETING 2",  "CANTEEN",    "SECURITY",   "LOBBY",      "TRAINING",   "LAB 1",      "LAB 2",      "QUALITY",
    "PAYROLL",    "MARKETING",  "DIRECTOR",   "ASSISTANT",  "ARCHIVE",    "PRINT ROOM", "NIGHT BELL", "SPARE",
    "BRANCH OP",  "BR SALES 1", "BR SALES 2", "BR SERVICE", "WAREHOUSE",  "LOADING",    "DISPATCH",   "DSS 5",
    "BR OFFICE",  "DRIVERS",    "YARD",       "FORKLIFT",   "BR MEETING", "BR KITCHEN", "BR GATE",    "TRANSPORT",
    "STOCK 1",    "STOCK 2",    "STOCK 3",    "RETURNS",    "BR MANAGER", "BR ACCOUNT", "BR IT",      "BR SPARE 1",
    "BR SPARE 2", "BR SPARE 3", "BR SPARE 4", "BR SPARE 5", "BR SPARE 6", "BR SPARE 7", "BR SPARE 8", "BR NIGHT",
};

// Jacks whose extra device port carries a fax or a modem, and its name.
struct ExtraDevice {
  int jack;
  const char* name;
};
inline constexpr ExtraDevice ExtraDevices[] = {{5, "FAX SALES"}, {12, "FAX SHIP"}, {14, "MODEM IT"}, {37, "FAX WH"}};

struct Entry {
  const char* name;
  const char* number;
};
inline constexpr Entry SpeedDials[] = {
    {"HEAD OFF", "5550100"}, {"BRANCH", "5550200"},         {"TAXI", "5553333"},       {"AIRPORT", "5554000"},
    {"HOTEL", "5551122"},    {"SUPPLIER A", "5557001"},     {"SUPPLIER B", "5557002"}, {"BANK", "5558800"},
    {"COURIER", "5556060"},  {"SERVICE HQ", "18005550199"}, {"POLICE", "911"},         {"DOCTOR", "5552323"},
};
inline constexpr Entry CallerIds[] = {
    {"HEAD OFFICE", "5550100"}, {"BRANCH OFFICE", "5550200"}, {"CITY TAXI", "5553333"},   {"GRAND HOTEL", "5551122"},
    {"SUPPLIER A", "5557001"},  {"SUPPLIER B", "5557002"},    {"FIRST BANK", "5558800"},  {"FAST COURIER", "5556060"},
    {"DR MILLER", "5552323"},   {"ACME PARTS", "5559876"},    {"NORTH DEPOT", "5554411"}, {"CITY COUNCIL", "5550001"},
};
inline constexpr const char* AbsentMessages[9] = {
    "IN A MEETING",  "OUT TO LUNCH", "BACK AT %%:%%", "ON VACATION",    "CALL %%%%",
    "SEE ASSISTANT", "GONE HOME",    "BACK ON %%/%%", "DO NOT DISTURB",
};
// Feature numbers 17-53 of the flexible numbering table.
inline constexpr const char* FeatureNumbers[37] = {
    "0",  "9",  "81", "82", "83", "84", "85", "86", "87", "88", "89", "70", "71", "72", "73", "74", "75", "76", "77",
    "78", "79", "60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "50", "51", "52", "53", "54", "55",
};
// Names of the PF keys of a jack (Flexible Keys 2).
inline constexpr const char* KeyNames[10] = {"FWD/DND", "SAVE", "CONF", "ACCOUNT", "HEAD OFF", "BRANCH"};

std::string Text(const char* format, auto... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::span<uint16_t> Item(SystemDataImage& image, unsigned blockId, int item) { return ItemWords(image, blockId, item); }
uint16_t& Word(SystemDataImage& image, unsigned blockId, int item, int word) {
  return ImageWord(image, blockId, item, word);
}

void CountedDigits(SystemDataImage& image, unsigned blockId, int item, int firstWord, int words, const char* text,
                   DialAlphabet alphabet = DialAlphabet::Dial) {
  ParseCountedDigits(text, Item(image, blockId, item).subspan(firstWord, words), alphabet);
}

// A toll restriction code: nibble 0 is 15, then seven ARS characters with "*" for blanks.
void TrsCode(std::span<uint16_t> words, const char* code) {
  words[0] = words[1] = 0xFFFF;
  if (!code || !*code) return;
  char padded[8] = "*******";
  std::memcpy(padded, code, std::min<size_t>(std::strlen(code), 7));
  ParseDigits(padded, words, DialAlphabet::Ars, 1);
}

void Numbering(SystemDataImage& image) {
  for (int entry = 0; entry < 70; ++entry) Word(image, 0x08, entry, 0) = 0xFFFF;
  // Main ports 101-164, extra device ports 201-264, floating numbers 3x.
  const char* blocks[16] = {"1", "2", "3"};
  for (int b = 0; b < 16; ++b) CountedDigits(image, 0x08, b, 0, 1, blocks[b] ? blocks[b] : "");
  for (int f = 0; f < 37; ++f) CountedDigits(image, 0x08, 16 + f, 0, 1, FeatureNumbers[f]);
  for (int port = 0; port < PortCount; ++port)
    ParseExtensionNumber(Text("%d%02d", 1 + port % 2, port / 2 + 1).c_str(), Word(image, 0x03, port, 0), image);
  static constexpr const char* Floating[FloatingCount] = {"31", "32", "33", "34", "35", "36", "39"};
  for (int f = 0; f < FloatingCount; ++f) ParseExtensionNumber(Floating[f], Word(image, 0x04, 0, f), image);
}

void Stations(SystemDataImage& image) {
  for (int jack = 1; jack <= JackCount; ++jack) {
    int main = 2 * (jack - 1);
    ParseCharString(JackNames[jack - 1], Item(image, 0x05, main));
    ParseCharString("", Item(image, 0x05, main + 1));
    // Extension groups by eight jacks; operators and managers in class 1, sets in 2, extra devices in 4.
    SetMaskBit(Item(image, 0x1C, (jack - 1) % 32 / 8 + ((jack - 1) / 32) * 4), main, 1);
    SetMaskBit(Item(image, 0x1C, (jack - 1) % 32 / 8 + ((jack - 1) / 32) * 4), main + 1, 1);
    bool staff = jack <= 3 || jack == 33 || jack == 53;
    Word(image, 0x45, main, 0) = staff ? 0 : 1;
    Word(image, 0x45, main + 1, 0) = 3;
    // DIL 1:N: the operators ring on the lines of their unit's groups by day, the managers by night.
    bool dayRinger = jack == 1 || jack == 2 || jack == 33;
    bool nightRinger = jack == 3 || jack == 53;
    for (int sub = 0; sub < 2; ++sub) {
      Word(image, 0x46, main + sub, 0) = sub == 0 && dayRinger ? (jack == 2 ? 0x9999 : 0x8888) : 0xFFFF;
      Word(image, 0x46, main + sub, 1) = 0xFFFF;
      Word(image, 0x47, main + sub, 0) = sub == 0 && nightRinger ? 0x8888 : 0xFFFF;
      Word(image, 0x47, main + sub, 1) = 0xFFFF;
    }
  }
  for (const auto& device : ExtraDevices) {
    SetMaskBit(Item(image, 0x16, 0), device.jack - 1, 1);
    ParseCharString(device.name, Item(image, 0x05, 2 * (device.jack - 1) + 1));
  }
  // Doorphone 1 rings reception by day and the night bell by night; 2 the branch gate.
  SetMaskBit(Item(image, 0x21, 0), 2, 1);
  SetMaskBit(Item(image, 0x22, 0), 2 * 30, 1);
  SetMaskBit(Item(image, 0x21, 1), 2 * 46, 1);
  SetMaskBit(Item(image, 0x22, 1), 2 * 63, 1);
  Word(image, 0x06, 0, 0) = JackPortCode(1);
  Word(image, 0x06, 0, 1) = JackPortCode(2);
  Word(image, 0x06, 0, 2) = JackPortCode(3);
}

void CoLines(SystemDataImage& image) {
  // Lines 1-10 and 13-22 are connected; groups: 1-8, 9-12, 13-20, 21-24.
  for (int line = 0; line < CoLineCount; ++line) {
    bool connected = line < 10 || (line >= 12 && line < 22);
    SetMaskBit(Item(image, 0x20, 0), line, connected);
    int group = line < 8 ? 0 : line < 12 ? 1 : line < 20 ? 2 : 3;
    SetMaskBit(Item(image, 0x18, group), line, 1);
    uint16_t attribute = 0;
    if (line < 4 || (line >= 12 && line < 14)) SetBits(attribute, 1, 13, 1);  // Caller ID on the main lines
    if (line == 9) SetBits(attribute, 3, 6, 1);                               // an old pulse line
    Word(image, 0x23, line, 0) = attribute;
    int unitOperator = line < 12 ? 0 : 64;
    Word(image, 0x43, line, 0) = connected ? PortCodeOfPort(unitOperator) : NoPortCode;
    Word(image, 0x44, line, 0) = connected ? PortCodeOfPort(line < 12 ? 2 * 30 : 2 * 63) : NoPortCode;
  }
  for (int group = 0; group < 8; ++group) {
    Word(image, 0x19, group, 0) = group < 2 ? PortCodeOfPort(0) : group < 4 ? PortCodeOfPort(64) : NoPortCode;
    Word(image, 0x19, group, 1) = group < 2 ? PortCodeOfPort(4) : group < 4 ? PortCodeOfPort(2 * 52) : NoPortCode;
    Word(image, 0x1A, group, 0) = 37;                            // flash 600 ms, pause 1.5 s, DSC 1.5 s
    Word(image, 0x1B, group, 0) = group == 1 ? 0x9FFF : 0xFFFF;  // group 2 sits behind a PBX: access code 9
    Word(image, 0x1B, group, 1) = 0xFFFF;
  }
  Word(image, 0x0A, 0, 0) = 0x012F;  // local access: groups 1, 2, 3
  Word(image, 0x0A, 0, 1) = 0xFFFF;
  Word(image, 0x1D, 0, 0) = 0x0021;  // hunting: group 1 terminal, group 2 circular
  for (int port = 0; port < PortCount; ++port) {
    bool master = port < 64;
    for (int line = 0; line < CoLineCount; ++line) {
      bool own = master ? line < 12 : line >= 12;
      bool connected = MaskBit(Item(image, 0x20, 0), line);
      SetMaskBit(Item(image, 0x51, port), line, own && connected);
      SetMaskBit(Item(image, 0x52, port), line, own && connected && (line % 12) < 4);
    }
  }
}

void Keys(SystemDataImage& image) {
  for (int entry = 0; entry < 2 * PoolEntriesPerUnit; ++entry) ReleasePoolEntry(image, entry);
  for (int jack = 1; jack <= JackCount; ++jack) {
    int unit = (jack - 1) / 32;
    auto co = Item(image, 0x4C, jack - 1);
    for (int k = 0; k < 24; ++k) {
      std::string text;
      if (k < 12)
        text = Text("00/1/%02d", unit * 12 + k + 1);
      else if (k == 12)
        text = Text("07/1/%d", unit * 2 + 1);
      else if (k == 13)
        text = "08/2/";
      else if (k == 14)
        text = "03/ /";
      else if (k == 15)
        text = "04/ /";
      else if (k == 16)
        text = "05/ /";
      else if (k == 17)
        text = "09/ /";
      else if (k < 22)
        text = Text("01/ /1%02d ", unit * 32 + k - 17);
      else
        text = Text("02/ /%s", SpeedDials[k - 22 + unit * 2].number);
      co[k] = 0;
      ParseKey(text.c_str(), co[k], unit, image);
    }
    auto pf = Item(image, 0x4D, 2 * (jack - 1));
    static constexpr const char* Pf[12] = {"04/ /", "05/ /", "09/ /", "06/ /", "02/ /5550100", "02/ /5550200"};
    for (int k = 0; k < 12; ++k) {
      pf[k] = 0;
      ParseKey(Pf[k] ? Pf[k] : "02/ /", pf[k], unit, image);
    }
    auto speed = Item(image, 0x4D, 2 * (jack - 1) + 1);
    for (int k = 0; k < 12; ++k) speed[k] = EmptyNumberKey;
    if (jack % 8 == 3) StoreDialNumber(SpeedDials[jack % std::size(SpeedDials)].number, speed[0], unit, image);
    auto names = Item(image, 0xA7, jack - 1);
    for (int n = 0; n < 10; ++n) ParseCharString(KeyNames[n] ? KeyNames[n] : "", names.subspan(5 * n, 5));
    uint16_t& mailbox = Word(image, 0x50, 2 * (jack - 1), 0);
    mailbox = EmptyNumberKey;
    if (jack <= 8 || (jack > 32 && jack <= 36)) StoreDialNumber(Text("%d", 100 + jack).c_str(), mailbox, unit, image);
    Word(image, 0x50, 2 * (jack - 1) + 1, 0) = EmptyNumberKey;
  }
  // Consoles 1 and 5 at the operators, paired with their jacks; each console's
  // DSS keys reach the jacks of its unit.
  for (int console = 0; console < 8; ++console) {
    int unit = console / 4;
    bool installed = console % 4 == 0;
    Word(image, 0x49, console, 0) = installed ? JackPortCode(unit * 32 + 8) : NoPortCode;
    Word(image, 0x49, console, 1) = installed ? JackPortCode(unit * 32 + 1) : NoPortCode;
    auto dss = Item(image, 0x4E, console);
    for (int k = 0; k < 32; ++k) {
      dss[k] = 0;
      ParseKey(Text("01/ /1%02d ", unit * 32 + k + 1).c_str(), dss[k], unit, image);
    }
    auto pf = Item(image, 0x4F, console);
    static constexpr const char* Pf[16] = {"04/ /", "05/ /", "06/ /", "09/ /"};
    for (int k = 0; k < 16; ++k) {
      pf[k] = 0;
      ParseKey(Pf[k] ? Pf[k] : "02/ /", pf[k], unit, image);
    }
  }
}

void SystemScreens(SystemDataImage& image, const ExchangeSettings& settings) {
  for (int e = 0; e < 100; ++e) {
    auto number = Item(image, 0x01, e);
    for (auto& w : number) w = 0xFFFF;
    const char* digits = e < int(std::size(SpeedDials)) ? SpeedDials[e].number : "";
    int count = ParseDigits(digits, number, DialAlphabet::Dial, 4);
    number[0] = static_cast<uint16_t>(count << 8 | 0xFF);
    ParseCharString(e < int(std::size(SpeedDials)) ? SpeedDials[e].name : "", Item(image, 0x02, e));
  }
  for (int m = 0; m < 9; ++m) {
    auto message = Item(image, 0x07, m);
    char text[17];
    std::snprintf(text, sizeof text, "%-16s", AbsentMessages[m]);
    int percent = 0;
    for (char c : std::string(text)) percent += c == '%';
    // All sixteen characters, trailing blanks included, as the screen stores them.
    message[0] = static_cast<uint16_t>(percent << 12);
    for (int i = 0; i < 8; ++i)
      message[1 + i] = static_cast<uint16_t>(uint8_t(text[2 * i]) << 8 | uint8_t(text[2 * i + 1]));
  }
  // Classes: 1 unrestricted staff, 2 office sets, 3 local calls, 4 extra devices, 5-8 internal only.
  static constexpr uint16_t Classes[8] = {0x2E00, 0x0609, 0x0212, 0x0012, 0x003F, 0x003F, 0x003F, 0x003F};
  for (int c = 0; c < 8; ++c) Word(image, 0x1E, c, 0) = Classes[c];
  static constexpr const char* AccountCodes[20] = {"1001", "1002", "1003", "2500", "7777"};
  for (int r = 0; r < 20; ++r) CountedDigits(image, 0x0C, r, 0, 3, AccountCodes[r] ? AccountCodes[r] : "");
  static constexpr const char* Carriers[20] = {"1010321", "1010288", "1010222"};
  for (int r = 0; r < 20; ++r) CountedDigits(image, 0x0F, 0, 3 * r, 3, Carriers[r] ? Carriers[r] : "");

  // Day 8:30 to 18:00 on weekdays, 9:00 to 13:00 on Saturday, night all Sunday.
  auto& times = image;
  Word(times, 0x09, 0, 0) = 0x0300;  // adjust time 3:00 AM
  for (int day = 0; day < 7; ++day) {
    uint16_t& dayTime = Word(times, 0x09, 0, 2 * day + 1);
    uint16_t& nightTime = Word(times, 0x09, 0, 2 * day + 2);
    dayTime = nightTime = 0;
    bool weekday = day >= 1 && day <= 5;
    ParseTime(day == 0 ? "0/00:00/0" : weekday ? "1/08:30/0" : "1/09:00/0", dayTime, 0);
    ParseTime(day == 0 ? "0/00:00/0" : weekday ? "1/06:00/1" : "1/01:00/1", nightTime, 0);
  }
  static constexpr const char* ArsTimes[3] = {"1/08/0", "1/12/1", "1/06/1"};
  for (int t = 0; t < 3; ++t) {
    uint16_t& word = Word(times, 0x09, 0, 15 + t);
    word = 0;
    ParseTime(ArsTimes[t], word, 1);
  }
  // Time-D is off but keeps an hour (10 PM), as every ARS time must have one.
  Word(times, 0x09, 0, 18) = 0x5000;

  // Timers (bytes of block 13): hold recall 60 s, transfer recall 6 rings, no answer 4,
  // intercept 6, pickup wait 3 s, CO duration 10 min, 1st digit 10 s, inter digit 5 s, ...
  static constexpr uint16_t Timers[9] = {0x3C1E, 0x030A, 0x0A05, 0x1E14, 0x0A0A, 0x0305, 0x0A00, 0x0605, 0x0211};
  for (int w = 0; w < 9; ++w) Word(image, 0x13, 0, w) = Timers[w];
  CountedDigits(image, 0x14, 0, 0, 2, settings.password.c_str());
  Word(image, 0x14, 0, 2) = 0x0002;  // SMDR: outgoing calls, all
  Word(image, 0x14, 0, 3) = 0x0642;  // 66 lines a page, 6 skipped
  // Pager tone, auto-hold, automatic day/night, CCITT modem, DISA trunk security and tone detect, ARS on.
  Word(image, 0x15, 0, 0) = 0xF064;
  Word(image, 0x15, 0, 1) = 0x2880;  // hold music 1, BGM 2, BGM on pager 1
  static constexpr const char* UserCodes[4] = {"1234", "4870", "2468", "1357"};
  for (int u = 0; u < 4; ++u) {
    Word(image, 0x1F, u, 0) = 0xFFFF;
    ParseDigits(UserCodes[u], Item(image, 0x1F, u).first(1), DialAlphabet::PlainDigit);
    Word(image, 0x1F, u, 1) = static_cast<uint16_t>(u);
  }
}

void TollAndRoutes(SystemDataImage& image) {
  static constexpr const char* Deny[5][4] = {
      {"00", "1900"}, {"00", "1900", "1976"}, {"0", "1900", "1976", "1809"}, {"0", "1"}, {"0", "1", "9"}};
  static constexpr const char* Except[5][2] = {{"0049"}, {"0049", "0033"}, {"1800"}, {"1800", "911"}, {"911"}};
  for (int level = 0; level < 5; ++level) {
    auto deny = Item(image, 0x0D, level);
    for (int r = 0; r < 20; ++r) TrsCode(deny.subspan(2 * r, 2), r < 4 ? Deny[level][r] : nullptr);
    auto except = Item(image, 0x0E, level);
    for (int r = 0; r < 5; ++r) TrsCode(except.subspan(2 * r, 2), r < 2 ? Except[level][r] : nullptr);
  }
  static constexpr const char* Leading[8][3] = {{"00", "011"}, {"1800", "1888"}, {"1"}};
  for (int plan = 0; plan < 8; ++plan)
    for (int e = 0; e < 50; ++e)
      CountedDigits(image, 0x10, plan, 2 * e, 2, e < 3 && Leading[plan][e] ? Leading[plan][e] : "", DialAlphabet::Ars);
  // Plan 1 (international): group 3 then 1 by day, group 1 at night; plan 2 (toll free): group 1;
  // plan 3 (long distance): group 3 with the carrier prefix of Mod2.
  static constexpr uint16_t Routes[3][8] = {{0x80A0, 0x0080, 0x80A0, 0x0080, 0x0080, 0x0000, 0x0000, 0x0000},
                                            {0x0080, 0x0000, 0x0080, 0x0000, 0x0080, 0x0000, 0x0000, 0x0000},
                                            {0x80A1, 0x0000, 0x80A1, 0x0000, 0x0080, 0x0000, 0x0000, 0x0000}};
  for (int plan = 0; plan < 8; ++plan)
    for (int w = 0; w < 8; ++w) Word(image, 0x11, plan, w) = plan < 3 ? Routes[plan][w] : 0x0000;
  static constexpr const char* Add[8] = {"", "1010321", "9"};
  for (int mod = 0; mod < 8; ++mod) {
    auto words = Item(image, 0x12, mod);
    for (auto& w : words) w = 0xFFFF;
    int count = ParseDigits(Add[mod] ? Add[mod] : "", words.subspan(1), DialAlphabet::Dial);
    words[0] = static_cast<uint16_t>((mod == 2 ? 1 : 0) << 12 | 0x0F00 | count);
  }
}

void AuxiliaryAndCallerId(SystemDataImage& image) {
  static constexpr const char* StatusCodes[10] = {"1", "2", "3", "4", "5", "6", "7", "81", "82", "83"};
  for (int k = 0; k < 10; ++k) CountedDigits(image, 0x27, 0, k, 1, StatusCodes[k]);
  static constexpr const char* Commands[4] = {"#8", "#9", "#7", "#6"};
  for (int c = 0; c < 4; ++c) {
    auto words = Item(image, 0x28, c);
    for (auto& w : words) w = 0xFFFF;
    int count = ParseDigits(Commands[c], words.subspan(1), DialAlphabet::VoiceMail);
    words[0] = static_cast<uint16_t>(count << 8 | 0xFF);
  }
  Word(image, 0x3D, 0, 0) = 0x0005;
  Word(image, 0x3D, 0, 1) = 0x0100;
  Word(image, 0x3D, 0, 2) = 0x0000;
  Word(image, 0x3D, 0, 3) = 0x0000;
  for (int k = 0; k < 8; ++k) {
    Word(image, 0x3E, k, 0) = k == 0 ? 0x0003 : 0x0001;
    Word(image, 0x3F, k, 0) = k < 4 ? 0x0010 : 0x0000;
  }
  // Expansion cards: master EXP1-COT1 EXP2-EXT1 EXP3-EXT2, slave EXP1-EXT1 EXP2-EXT2 EXP3-COT1.
  Word(image, 0x40, 0, 0) = 0x0321;
  Word(image, 0x40, 1, 0) = 0x0132;
  // RS-232C ports: 9600 baud, 8 bits, mark parity, 1 stop bit, CR+LF.
  for (int port = 0; port < 2; ++port) {
    Word(image, 0x41, port, 0) = 0x0621;
    Word(image, 0x41, port, 1) = 0x0000;
  }
  for (int e = 0; e < 500; ++e) {
    bool used = e < int(std::size(CallerIds));
    CountedDigits(image, 0x24, e, 0, 3, used ? CallerIds[e].number : "", DialAlphabet::PlainDigit);
    auto name = Item(image, 0x25, e);
    ParseCharString(used ? CallerIds[e].name : "", name);
    name[7] = static_cast<uint16_t>((name[7] & 0xFF00) | 0xFF);
    Word(image, 0x26, e, 0) = used ? PortCodeOfPort(2 * (e % 7)) : NoPortCode;
  }
}

}  // namespace

void BuildFactoryData(SystemDataImage& image, const ExchangeSettings& settings) {
  for (auto& w : image.Words) w = 0;
  Numbering(image);
  Stations(image);
  CoLines(image);
  Keys(image);
  SystemScreens(image, settings);
  TollAndRoutes(image);
  AuxiliaryAndCallerId(image);
}

}  // namespace velx::sim
