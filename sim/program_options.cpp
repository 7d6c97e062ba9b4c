#include "program_options.h"

#include <cctype>
#include <cstdlib>

namespace velx::sim {

namespace {

struct CardName {
  const char* name;
  uint8_t code;
};
inline constexpr CardName CardNames[] = {
    {"none", NoCard}, {"CO1", CardCo1},   {"CO2", CardCo2},   {"EXT1", CardExt1}, {"EXT2", CardExt2}, {"EXT3", CardExt3},
    {"EXT4", CardExt4}, {"DISA", CardDisa}, {"RMT", CardRmt}, {"DPH", CardDph},   {"SIC", CardSic},
};
inline constexpr const char* SlotNames[SlotCount] = {"BAC1", "BAC2", "BAC3", "EXP1", "EXP2",
                                                     "EXP3", "OP1",  "OP2",  "OP3",  "OP4"};

std::string Upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool Number(const std::string& text, long low, long high, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end != 0 || v < low || v > high) return false;
  *value = v;
  return true;
}

// "master:REST" or "slave:REST"; the unit number and REST.
bool UnitPrefix(const std::string& text, int* unit, std::string* rest) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string name = text.substr(0, colon);
  if (name != "master" && name != "slave") return false;
  *unit = name == "slave";
  *rest = text.substr(colon + 1);
  return true;
}

}  // namespace

std::string ProgramHelp() {
  return
      "Usage: velx-sim (--pty | --listen [HOST:]PORT) [options]\n"
      "A simulated VB-MX4870 exchange for the e4870 maintenance tool.\n"
      "\n"
      "Transport (one of):\n"
      "  --pty                    serve on a new pseudo-terminal; its path is printed on the first line\n"
      "  --link PATH              with --pty: keep a symbolic link PATH pointing at the pseudo-terminal\n"
      "  --listen [HOST:]PORT     serve one TCP connection at a time (default host 127.0.0.1)\n"
      "\n"
      "The exchange:\n"
      "  --password DIGITS        the system password (default 1234; with --data, the file's)\n"
      "  --units both|master|slave   which units are installed (default both, or the file's)\n"
      "  --connected master|slave the unit the maintenance port is on, with both units (default master)\n"
      "  --nl auto|crlf|cr        line end of the exchange's text (default auto: as the PC's lines)\n"
      "  --another-terminal       answer every login with \"Another Terminal Connected\"\n"
      "  --version-master TEXT, --version-slave TEXT   the 16-character version texts\n"
      "  --card UNIT:SLOT=TYPE    card in a slot for test mode, e.g. slave:EXP2=CO2\n"
      "                           (slots BAC1-3 EXP1-3 OP1-4; types none CO1 CO2 EXT1-4 DISA RMT DPH SIC)\n"
      "  --caller-id UNIT:SLOT,N=on|off   a Caller ID unit (N = 0 or 1) on the CO card of a slot\n"
      "  --ng UNIT:COMMAND=HEX    NG bits a test command reports, e.g. \"master:M5 0=81\"\n"
      "  --modem-slot S, --modem-port P   where the exchange's modem line is (for \" S=\" in test mode)\n"
      "  --data FILE.DBD          start from a system data file instead of the factory data\n"
      "  --save-on-exit FILE.DBD  write the exchange's system data to a file when velx-sim ends\n"
      "  --log FILE               append a readable transcript of the line to FILE\n"
      "\n"
      "A modem in front:\n"
      "  --modem                  the line ends at a Hayes-compatible modem that dials the exchange\n"
      "  --dial-result connect|busy|no-answer|no-carrier|silent   what dialling gives (default connect)\n"
      "  --connect-rate N         the rate in the CONNECT line (default 1200)\n"
      "  --modem-error CMD, --modem-silent CMD   answer commands beginning with CMD (e.g. ATB) with\n"
      "                           ERROR, or not at all (may be repeated)\n"
      "\n"
      "Faults:\n"
      "  --drop N                 leave the next N answers unsent\n"
      "  --bad-sum N              spoil the checksum of the next N reply Packets\n"
      "  --refuse CODE[,N[,TYPE]] refuse the next N Packets (default 1; of TYPE only) with CODE\n"
      "  --silent                 answer nothing at all\n"
      "  --delay MS               answer every request MS milliseconds later\n"
      "  --garbage N              send N bytes of noise before the next answer\n"
      "  --hangup-after N         hang up after answering the Nth Packet\n"
      "  --drop-dsr-after N       drop DSR after answering the Nth Packet (a pty or TCP line closes)\n"
      "  --baud B                 pace every byte at B baud (10 bits a byte)\n"
      "\n"
      "  --help                   this text\n";
}

int ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    size_t equals = arg.find('=');
    bool inlineValue = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    if (inlineValue) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    auto take = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    auto bad = [&](const std::string& why) {
      *error = arg + ": " + why;
      return -1;
    };
    long n = 0;
    if (arg == "--help" || arg == "-h") return 0;
    if (arg == "--pty") {
      options.transport = ProgramOptions::Transport::Pty;
    } else if (arg == "--modem") {
      options.modem = true;
    } else if (arg == "--another-terminal") {
      options.exchange.anotherTerminal = true;
    } else if (arg == "--silent") {
      options.faults.silent = true;
    } else if (!take()) {
      return arg.rfind("--", 0) == 0 ? bad("needs a value") : bad("unknown argument");
    } else if (arg == "--listen") {
      std::string port = value;
      size_t colon = value.rfind(':');
      if (colon != std::string::npos) {
        options.listenHost = value.substr(0, colon);
        port = value.substr(colon + 1);
      }
      if (!Number(port, 0, 65535, &n) || options.listenHost.empty()) return bad("expects [HOST:]PORT (0: any free port)");
      options.listenPort = static_cast<uint16_t>(n);
      options.transport = ProgramOptions::Transport::Listen;
    } else if (arg == "--link") {
      options.linkPath = value;
    } else if (arg == "--password") {
      if (value.size() < 4 || value.size() > 7 || value.find_first_not_of("0123456789") != std::string::npos)
        return bad("expects 4 to 7 digits");
      options.exchange.password = value;
      options.passwordGiven = true;
    } else if (arg == "--units") {
      if (value == "both") options.exchange.units = Units::Both;
      else if (value == "master") options.exchange.units = Units::MasterOnly;
      else if (value == "slave") options.exchange.units = Units::SlaveOnly;
      else return bad("expects both, master or slave");
      options.unitsGiven = true;
    } else if (arg == "--connected") {
      if (value != "master" && value != "slave") return bad("expects master or slave");
      options.exchange.connectedUnit = value == "slave";
    } else if (arg == "--nl") {
      if (value == "auto") options.exchange.lineEnd = LineEnd::Auto;
      else if (value == "crlf") options.exchange.lineEnd = LineEnd::CrLf;
      else if (value == "cr") options.exchange.lineEnd = LineEnd::Cr;
      else return bad("expects auto, crlf or cr");
    } else if (arg == "--version-master" || arg == "--version-slave") {
      options.exchange.versions[arg == "--version-slave"] = value.substr(0, 16);
    } else if (arg == "--card") {
      int unit = 0;
      std::string rest;
      size_t eq = value.find('=');
      if (!UnitPrefix(value.substr(0, eq), &unit, &rest) || eq == std::string::npos) return bad("expects UNIT:SLOT=TYPE");
      int slot = -1;
      for (int s = 0; s < SlotCount; ++s)
        if (Upper(rest) == SlotNames[s]) slot = s;
      int code = -1;
      for (const auto& card : CardNames)
        if (Upper(value.substr(eq + 1)) == Upper(card.name)) code = card.code;
      if (slot < 0 || code < 0) return bad("unknown slot or card type");
      options.exchange.cards[unit].slots[slot] = static_cast<uint8_t>(code);
    } else if (arg == "--caller-id") {
      int unit = 0;
      std::string rest;
      size_t eq = value.find('=');
      if (!UnitPrefix(value.substr(0, eq), &unit, &rest) || eq == std::string::npos) return bad("expects UNIT:SLOT,N=on|off");
      size_t comma = rest.find(',');
      int slot = -1;
      for (int s = 0; s < 6; ++s)
        if (Upper(rest.substr(0, comma)) == SlotNames[s]) slot = s;
      std::string onOff = value.substr(eq + 1);
      if (slot < 0 || comma == std::string::npos || !Number(rest.substr(comma + 1), 0, 1, &n) ||
          (onOff != "on" && onOff != "off"))
        return bad("expects UNIT:SLOT,N=on|off with a slot BAC1-EXP3");
      options.exchange.cards[unit].callerIdUnits[slot][n] = onOff == "on";
    } else if (arg == "--ng") {
      int unit = 0;
      std::string rest;
      size_t eq = value.rfind('=');
      if (!UnitPrefix(value.substr(0, eq), &unit, &rest) || eq == std::string::npos || rest.size() < 2)
        return bad("expects UNIT:COMMAND=HEX");
      char* end = nullptr;
      std::string hex = value.substr(eq + 1);
      unsigned long long bits = std::strtoull(hex.c_str(), &end, 16);
      if (hex.empty() || *end != 0) return bad("expects hexadecimal NG bits");
      options.exchange.cards[unit].results[Upper(rest)] = bits;
    } else if (arg == "--modem-slot" || arg == "--modem-port") {
      if (!Number(value, 0, 9, &n)) return bad("expects a digit");
      (arg == "--modem-slot" ? options.exchange.modemSlot : options.exchange.modemPort) = static_cast<int>(n);
    } else if (arg == "--data") {
      options.dataFile = value;
    } else if (arg == "--save-on-exit") {
      options.saveOnExit = value;
    } else if (arg == "--log") {
      options.logFile = value;
    } else if (arg == "--dial-result") {
      if (value == "connect") options.modemSettings.dialResult = DialResult::Connect;
      else if (value == "busy") options.modemSettings.dialResult = DialResult::Busy;
      else if (value == "no-answer") options.modemSettings.dialResult = DialResult::NoAnswer;
      else if (value == "no-carrier") options.modemSettings.dialResult = DialResult::NoCarrier;
      else if (value == "silent") options.modemSettings.dialResult = DialResult::Silent;
      else return bad("expects connect, busy, no-answer, no-carrier or silent");
    } else if (arg == "--modem-error" || arg == "--modem-silent") {
      if (Upper(value).rfind("AT", 0) != 0) return bad("expects the beginning of an AT command");
      (arg == "--modem-error" ? options.modemSettings.errorFor : options.modemSettings.silentFor).push_back(Upper(value));
    } else if (arg == "--connect-rate") {
      if (!Number(value, 300, 115200, &n)) return bad("expects a rate");
      options.modemSettings.connectRate = static_cast<uint32_t>(n);
    } else if (arg == "--drop" || arg == "--bad-sum" || arg == "--garbage" || arg == "--hangup-after" ||
               arg == "--drop-dsr-after") {
      if (!Number(value, 1, 1000000, &n)) return bad("expects a count");
      int count = static_cast<int>(n);
      if (arg == "--drop") options.faults.dropReplies = count;
      if (arg == "--bad-sum") options.faults.corruptReplies = count;
      if (arg == "--garbage") options.faults.garbageBytes = count;
      if (arg == "--hangup-after") options.faults.hangUpAfterPackets = count;
      if (arg == "--drop-dsr-after") options.faults.dropDsrAfterPackets = count;
    } else if (arg == "--refuse") {
      std::vector<std::string> parts;
      size_t from = 0;
      for (size_t comma; (comma = value.find(',', from)) != std::string::npos; from = comma + 1)
        parts.push_back(value.substr(from, comma - from));
      parts.push_back(value.substr(from));
      long code = 0, count = 1, type = -1;
      if (parts.size() > 3 || !Number(parts[0], 1, 255, &code) || (parts.size() > 1 && !Number(parts[1], 1, 1000000, &count)) ||
          (parts.size() > 2 && !Number(parts[2], 0, 11, &type)))
        return bad("expects CODE[,N[,TYPE]]");
      options.faults.refuseCode = static_cast<uint8_t>(code);
      options.faults.refuseRequests = static_cast<int>(count);
      options.faults.refuseType = static_cast<int>(type);
    } else if (arg == "--delay") {
      if (!Number(value, 0, 600000, &n)) return bad("expects milliseconds");
      options.faults.replyDelayMs = static_cast<uint32_t>(n);
    } else if (arg == "--baud") {
      if (!Number(value, 50, 115200, &n)) return bad("expects a baud rate");
      options.faults.paceBaud = static_cast<uint32_t>(n);
    } else {
      return bad("unknown option");
    }
  }
  if (options.transport == ProgramOptions::Transport::None) {
    *error = "choose --pty or --listen [HOST:]PORT";
    return -1;
  }
  return 1;
}

}  // namespace velx::sim
