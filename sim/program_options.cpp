/*
 * Turns the simulator's command-line arguments into a filled ProgramOptions, a help or version
 * text, or an error message. DefineOptions registers each option on a CLI11 app with a small
 * lambda that writes into the caller's ProgramOptions. For options with a value, Add wraps that
 * lambda as a CLI11 validator, so checking a value and storing it are one step, and a complaint
 * raised through Reject becomes the parser's error. ParseProgramOptions builds the app, runs it
 * and sorts the outcomes, while ProgramHelp builds the same app only to print it. Because values
 * are stored during the parse, a failed parse can leave the options partly changed.
 */
#include "program_options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "package_version.h"

namespace velx::sim {

namespace {

// Pairs the name typed on the command line with the code stored in a slot.
struct CardName {
  const char* name;
  uint8_t code;
};
inline constexpr CardName CardNames[] = {
    {"none", NoCard},   {"CO1", CardCo1},   {"CO2", CardCo2},   {"EXT1", CardExt1},
    {"EXT2", CardExt2}, {"EXT3", CardExt3}, {"EXT4", CardExt4}, {"DISA", CardDisa},
    {"RMT", CardRmt},   {"DPH", CardDph},   {"SIC", CardSic},
};
// The position in this array is the slot number used to index the card settings, so the order
// matters. The --caller-id option also relies on BAC1 to EXP3 being the first six entries.
inline constexpr const char* SlotNames[SlotCount] = {"BAC1", "BAC2", "BAC3", "EXP1", "EXP2",
                                                     "EXP3", "OP1",  "OP2",  "OP3",  "OP4"};

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, which a plain char above 127 can be.
std::string Upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Accepts a decimal number only if it uses up the whole text and lies in low..high, both ends
// included. On failure *value is left untouched, so callers can preset a default. Leading blanks
// and a sign pass, as strtol allows them.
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
  // Splits at the first colon, so REST may hold further colons and may also be empty. The unit
  // names are case-sensitive, and the outputs are written only on success. For example,
  // "slave:EXP2" gives unit 1 and "EXP2".
  size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string name = text.substr(0, colon);
  if (name != "master" && name != "slave") return false;
  *unit = name == "slave";
  *rest = text.substr(colon + 1);
  return true;
}

// A value that does not parse; reported with the option's name.
[[noreturn]] void Reject(const std::string& why) { throw std::invalid_argument(why); }

// Number with a thrown complaint in place of false; what completes the sentence "expects ...".
// Callers cast the result to narrower types, so their limits must fit the target field.
long Count(const std::string& value, long low, long high, const char* what) {
  long n = 0;
  if (!Number(value, low, high, &n)) Reject(std::string("expects ") + what);
  return n;
}

// Splits "A,B,C".
std::vector<std::string> Fields(const std::string& value) {
  // The result has at least one element, even for an empty value, so callers may read parts[0]
  // unchecked. Empty fields are kept: "5,,2" gives "5", "" and "2", and Number then refuses the
  // empty one.
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t comma; (comma = value.find(',', from)) != std::string::npos; from = comma + 1)
    parts.push_back(value.substr(from, comma - from));
  parts.push_back(value.substr(from));
  return parts;
}

// An option with a value: each value given is checked and applied in order.
template <typename Apply>
CLI::Option* Add(CLI::App& app, const char* name, const char* type, const char* help, Apply apply) {
  // CLI11 reads an empty string from a validator as success and other text as the error. The
  // lambda copies apply because it runs during the parse, long after Add has returned. Only
  // invalid_argument is turned into a message, so checks should complain through Reject.
  auto take = [apply](std::string& value) -> std::string {
    try {
      apply(value);
      return {};
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
  };
  // The option's own callback is empty because the validator has already stored the value.
  // Validators see each value given, even under TakeLast, so a bad early value is an error
  // although a later one would replace it.
  return app.add_option(name, CLI::callback_t{}, help)->type_name(type)->check(CLI::Validator(take, "", ""));
}

}  // namespace

// The one table of velx-sim's options: parsing, checks and --help come from here.
void DefineOptions(CLI::App& app, ProgramOptions& o) {
  // This must come before the options are added, since CLI11 copies these defaults into an option
  // when it is created. A repeated option then overwrites its earlier value instead of failing;
  // options that collect several values switch to TakeAll below.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag("-h,--help", "this text");
  app.set_version_flag("--version", std::string("velx-sim ") + PackageVersion, "the package's version");
  app.footer(
      "The first line on standard output is the device to open (a pseudo-terminal's path, or\n"
      "tcp:HOST:PORT); messages go to standard error. velx-sim serves until SIGINT or SIGTERM.\n"
      "It reads no environment variables.\n"
      "\n"
      "Exit codes: 0 ended by a signal, or after --help or --version; 1 the transport could not be\n"
      "set up, or the --data file read or the --log or --save-on-exit file written; 2 a wrong command line.\n");

  const char* transport = "Transport (one of)";
  app.add_flag_callback(
         "--pty", [&o] { o.transport = ProgramOptions::Transport::Pty; },
         "serve on a new pseudo-terminal; its path is printed on the first line")
      ->group(transport);
  Add(app, "--link", "PATH", "with --pty: keep a symbolic link PATH pointing at the pseudo-terminal",
      [&o](const std::string& v) { o.linkPath = v; })
      ->group(transport);
  Add(app, "--listen", "[HOST:]PORT",
      "serve one TCP connection at a time (default host 127.0.0.1; port 0: any free one)",
      [&o](const std::string& v) {
        std::string port = v;
        // The last colon separates the port, so a host may contain colons itself: "::1:5000" gives
        // host "::1" and port 5000. Without a colon the host keeps its present value.
        if (size_t colon = v.rfind(':'); colon != std::string::npos) {
          o.listenHost = v.substr(0, colon);
          port = v.substr(colon + 1);
        }
        long n = 0;
        // An empty host, as in ":5000", is refused here. The upper limit of 65535 makes the cast
        // to uint16_t lossless.
        if (!Number(port, 0, 65535, &n) || o.listenHost.empty()) Reject("expects [HOST:]PORT (0: any free port)");
        o.listenPort = static_cast<uint16_t>(n);
        o.transport = ProgramOptions::Transport::Listen;
      })
      ->group(transport);

  const char* exchange = "The exchange";
  Add(app, "--password", "DIGITS", "the system password (default 1234; with --data, the file's)",
      [&o](const std::string& v) {
        if (v.size() < 4 || v.size() > 7 || v.find_first_not_of("0123456789") != std::string::npos)
          Reject("expects 4 to 7 digits");
        o.exchange.password = v;
        // Records that the password was typed, which the value alone cannot show when it equals
        // the default.
        o.passwordGiven = true;
      })
      ->group(exchange);
  Add(app, "--units", "both|master|slave", "which units are installed (default both, or the file's)",
      [&o](const std::string& v) {
        if (v == "both")
          o.exchange.units = Units::Both;
        else if (v == "master")
          o.exchange.units = Units::MasterOnly;
        else if (v == "slave")
          o.exchange.units = Units::SlaveOnly;
        else
          Reject("expects both, master or slave");
        // Needed for the same reason as passwordGiven: an explicit "both" stores the same value as
        // the default.
        o.unitsGiven = true;
      })
      ->group(exchange);
  Add(app, "--connected", "master|slave", "the unit the maintenance port is on, with both units (default master)",
      [&o](const std::string& v) {
        if (v != "master" && v != "slave") Reject("expects master or slave");
        // Uses the numbering of UnitPrefix: 0 for master, 1 for slave.
        o.exchange.connectedUnit = v == "slave";
      })
      ->group(exchange);
  Add(app, "--nl", "auto|crlf|cr", "line end of the exchange's text (default auto: as the PC's lines)",
      [&o](const std::string& v) {
        if (v == "auto")
          o.exchange.lineEnd = LineEnd::Auto;
        else if (v == "crlf")
          o.exchange.lineEnd = LineEnd::CrLf;
        else if (v == "cr")
          o.exchange.lineEnd = LineEnd::Cr;
        else
          Reject("expects auto, crlf or cr");
      })
      ->group(exchange);
  app.add_flag_callback(
         "--another-terminal", [&o] { o.exchange.anotherTerminal = true; },
         "answer every login with \"Another Terminal Connected\"")
      ->group(exchange);
  // Registers one option for each unit. The lambda takes unit by value because the loop variable
  // is gone when the parse runs. Text longer than 16 characters is cut without an error, and
  // shorter text is stored unpadded.
  for (int unit = 0; unit < 2; ++unit)
    Add(app, unit ? "--version-slave" : "--version-master", "TEXT", "the unit's 16-character version text",
        [&o, unit](const std::string& v) { o.exchange.versions[unit] = v.substr(0, 16); })
        ->group(exchange);
  Add(app, "--card", "UNIT:SLOT=TYPE",
      "a card for test mode, e.g. slave:EXP2=CO2 (slots BAC1-3 EXP1-3 OP1-4; types none CO1 CO2 EXT1-4 DISA RMT DPH "
      "SIC)",
      [&o](const std::string& v) {
        int unit = 0;
        std::string rest;
        size_t eq = v.find('=');
        if (eq == std::string::npos || !UnitPrefix(v.substr(0, eq), &unit, &rest)) Reject("expects UNIT:SLOT=TYPE");
        // Both are int so that -1 can mean "not found" without clashing with a uint8_t card code.
        // With "slave:EXP2=CO2", unit becomes 1, slot 4 and code CardCo2.
        int slot = -1, code = -1;
        for (int s = 0; s < SlotCount; ++s)
          if (Upper(rest) == SlotNames[s]) slot = s;
        // Both sides are upper-cased because the table holds "none" in lower case; slot and card
        // names can thus be typed in either case.
        for (const auto& card : CardNames)
          if (Upper(v.substr(eq + 1)) == Upper(card.name)) code = card.code;
        if (slot < 0 || code < 0) Reject("unknown slot or card type");
        o.exchange.cards[unit].slots[slot] = static_cast<uint8_t>(code);
      })
      ->group(exchange)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  Add(app, "--caller-id", "UNIT:SLOT,N=on|off", "a Caller ID unit (N = 0 or 1) on the CO card of a slot BAC1-EXP3",
      [&o](const std::string& v) {
        int unit = 0;
        std::string rest;
        size_t eq = v.find('=');
        if (eq == std::string::npos || !UnitPrefix(v.substr(0, eq), &unit, &rest)) Reject("expects UNIT:SLOT,N=on|off");
        size_t comma = rest.find(',');
        int slot = -1;
        // Stops after EXP3, so an OP slot stays at -1 and is refused below. If the comma is
        // missing, substr takes the whole rest, and the check below catches that.
        for (int s = 0; s < 6; ++s)
          if (Upper(rest.substr(0, comma)) == SlotNames[s]) slot = s;
        long n = 0;
        std::string onOff = v.substr(eq + 1);
        // The comma test must stand before the Number call: with no comma, comma + 1 wraps to 0
        // and the slot name would be read as N. For "master:BAC2,1=on" the result is unit 0, slot
        // 1, N 1, set to true.
        if (slot < 0 || comma == std::string::npos || !Number(rest.substr(comma + 1), 0, 1, &n) ||
            (onOff != "on" && onOff != "off"))
          Reject("expects UNIT:SLOT,N=on|off with a slot BAC1-EXP3");
        o.exchange.cards[unit].callerIdUnits[slot][n] = onOff == "on";
      })
      ->group(exchange)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  Add(app, "--ng", "UNIT:COMMAND=HEX", "NG bits a test command reports, e.g. \"master:M5 0=81\"",
      [&o](const std::string& v) {
        int unit = 0;
        std::string rest;
        // Searches from the right, so the command itself may contain an equals sign.
        size_t eq = v.rfind('=');
        if (eq == std::string::npos || !UnitPrefix(v.substr(0, eq), &unit, &rest) || rest.size() < 2)
          Reject("expects UNIT:COMMAND=HEX");
        char* end = nullptr;
        std::string hex = v.substr(eq + 1);
        // Base 16 also accepts a 0x prefix. "master:M5 0=81" stores 0x81, or 129, for unit 0 under
        // the key "M5 0".
        unsigned long long bits = std::strtoull(hex.c_str(), &end, 16);
        if (hex.empty() || *end != 0) Reject("expects hexadecimal NG bits");
        // The key is upper-cased, so a lookup must use upper case too. Repeating a command
        // replaces its earlier bits.
        o.exchange.cards[unit].results[Upper(rest)] = bits;
      })
      ->group(exchange)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  Add(app, "--modem-slot", "S", "the card slot of the exchange's modem line (for \" S=\" in test mode)",
      [&o](const std::string& v) { o.exchange.modemSlot = static_cast<int>(Count(v, 0, 9, "a digit")); })
      ->group(exchange);
  Add(app, "--modem-port", "P", "the port of the exchange's modem line", [&o](const std::string& v) {
    o.exchange.modemPort = static_cast<int>(Count(v, 0, 9, "a digit"));
  })->group(exchange);
  // Only the name is kept here; the file is not opened during the parse, so a wrong path is not
  // reported at this point.
  Add(app, "--data", "FILE.DBD", "start from a system data file instead of the factory data",
      [&o](const std::string& v) { o.dataFile = v; })
      ->group(exchange);
  Add(app, "--save-on-exit", "FILE.DBD", "write the exchange's system data to a file when velx-sim ends",
      [&o](const std::string& v) { o.saveOnExit = v; })
      ->group(exchange);
  Add(app, "--log", "FILE", "append a readable transcript of the line to FILE", [&o](const std::string& v) {
    o.logFile = v;
  })->group(exchange);

  const char* modem = "A modem in front";
  app.add_flag_callback(
         "--modem", [&o] { o.modem = true; }, "the line ends at a Hayes-compatible modem that dials the exchange")
      ->group(modem);
  Add(app, "--dial-result", "connect|busy|no-answer|no-carrier|silent", "what dialling gives (default connect)",
      [&o](const std::string& v) {
        if (v == "connect")
          o.modemSettings.dialResult = DialResult::Connect;
        else if (v == "busy")
          o.modemSettings.dialResult = DialResult::Busy;
        else if (v == "no-answer")
          o.modemSettings.dialResult = DialResult::NoAnswer;
        else if (v == "no-carrier")
          o.modemSettings.dialResult = DialResult::NoCarrier;
        else if (v == "silent")
          o.modemSettings.dialResult = DialResult::Silent;
        else
          Reject("expects connect, busy, no-answer, no-carrier or silent");
      })
      ->group(modem);
  Add(app, "--connect-rate", "N", "the rate in the CONNECT line (default 1200)", [&o](const std::string& v) {
    o.modemSettings.connectRate = static_cast<uint32_t>(Count(v, 300, 115200, "a rate"));
  })->group(modem);
  // Two options share this body and differ only in the list they fill. The flag error is captured
  // by value because it changes with each pass and ends with the loop.
  for (bool error : {true, false})
    Add(app, error ? "--modem-error" : "--modem-silent", "CMD",
        error ? "answer commands beginning with CMD (e.g. ATB) with ERROR (may be repeated)"
              : "leave commands beginning with CMD unanswered (may be repeated)",
        [&o, error](const std::string& v) {
          // Calling rfind with position 0 tests only the start of the text. Case is ignored and
          // the upper-case form is stored, so "atb" becomes "ATB"; a bare "AT" is accepted as
          // well.
          if (Upper(v).rfind("AT", 0) != 0) Reject("expects the beginning of an AT command");
          (error ? o.modemSettings.errorFor : o.modemSettings.silentFor).push_back(Upper(v));
        })
        ->group(modem)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

  const char* faults = "Faults";
  // The member pointer says which counter of Faults an option sets, so a new counting fault needs
  // just one more row in the table.
  struct CountFault {
    const char* name;
    const char* help;
    int Faults::*field;
  };
  // Must stay static: the lambdas made below hold references to these rows and run after
  // DefineOptions has returned.
  static constexpr CountFault CountFaults[] = {
      {"--drop", "leave the next N answers unsent", &Faults::dropReplies},
      {"--bad-sum", "spoil the checksum of the next N reply Packets", &Faults::corruptReplies},
      {"--garbage", "send N bytes of noise before the next answer", &Faults::garbageBytes},
      {"--burst", "corrupt N bytes in a row of the next reply Packet", &Faults::burstToPc},
      {"--burst-in", "corrupt the next N bytes of a request from the PC", &Faults::burstFromPc},
      {"--hangup-after", "hang up after answering the Nth Packet (by modem: NO CARRIER)", &Faults::hangUpAfterPackets},
      {"--drop-dsr-after", "drop DSR after answering the Nth Packet (a pty or TCP line closes)",
       &Faults::dropDsrAfterPackets},
      {"--no-carrier-after", "by modem: the call drops after the Nth Packet, NO CARRIER instead of its reply",
       &Faults::noCarrierAfterPackets},
  };
  for (const CountFault& fault : CountFaults)
    Add(app, fault.name, "N", fault.help, [&o, &fault](const std::string& v) {
      // The least count is 1, so zero cannot be given to switch a fault off.
      o.faults.*fault.field = static_cast<int>(Count(v, 1, 1000000, "a count"));
    })->group(faults);
  Add(app, "--refuse", "CODE[,N[,TYPE]]", "refuse the next N Packets (default 1; of TYPE only) with CODE",
      [&o](const std::string& v) {
        std::vector<std::string> parts = Fields(v);
        // These presets hold for fields left out. A type of -1 lies outside the accepted 0 to 11
        // and so marks that no type was named: "5,3" gives code 5, count 3 and type -1.
        long code = 0, count = 1, type = -1;
        // The size tests guard the indexing, as parts[1] and parts[2] exist only if enough commas
        // were typed. Nothing is stored until all the fields have passed.
        if (parts.size() > 3 || !Number(parts[0], 1, 255, &code) ||
            (parts.size() > 1 && !Number(parts[1], 1, 1000000, &count)) ||
            (parts.size() > 2 && !Number(parts[2], 0, 11, &type)))
          Reject("expects CODE[,N[,TYPE]]");
        o.faults.refuseCode = static_cast<uint8_t>(code);
        o.faults.refuseRequests = static_cast<int>(count);
        o.faults.refuseType = static_cast<int>(type);
      })
      ->group(faults);
  app.add_flag_callback(
         "--silent", [&o] { o.faults.silent = true; }, "answer nothing at all")
      ->group(faults);
  Add(app, "--delay", "MS", "answer every request MS milliseconds later", [&o](const std::string& v) {
    o.faults.replyDelayMs = static_cast<uint32_t>(Count(v, 0, 600000, "milliseconds"));
  })->group(faults);
  Add(app, "--late", "MS[,N]", "one reply MS milliseconds late, after N Packets answered in time (default 0)",
      [&o](const std::string& v) {
        std::vector<std::string> parts = Fields(v);
        long ms = 0, after = 0;
        // MS must be at least 1, while N may be 0. "250,3" gives a delay of 250 ms after 3
        // packets.
        if (parts.size() > 2 || !Number(parts[0], 1, 600000, &ms) ||
            (parts.size() > 1 && !Number(parts[1], 0, 1000000, &after)))
          Reject("expects MS[,N]");
        o.faults.lateReplyMs = static_cast<uint32_t>(ms);
        o.faults.lateReplyAfter = static_cast<int>(after);
      })
      ->group(faults);
  Add(app, "--noise-drip", "MS", "one byte of noise to the PC every MS milliseconds", [&o](const std::string& v) {
    o.faults.noiseDripMs = static_cast<uint32_t>(Count(v, 1, 600000, "milliseconds"));
  })->group(faults);
  Add(app, "--flip", "PERCENT", "flip one bit in PERCENT % of the Packets, either way", [&o](const std::string& v) {
    o.faults.flipPercent = static_cast<int>(Count(v, 0, 100, "a percentage"));
  })->group(faults);
  Add(app, "--seed", "N", "start the noise, bursts and flips from N", [&o](const std::string& v) {
    o.faults.seed = static_cast<uint64_t>(Count(v, 1, 2147483647, "a number"));
  })->group(faults);
  Add(app, "--baud", "B", "pace every byte at B baud (10 bits a byte)", [&o](const std::string& v) {
    o.faults.paceBaud = static_cast<uint32_t>(Count(v, 50, 115200, "a baud rate"));
  })->group(faults);
}

std::string ProgramHelp() {
  // DefineOptions needs an object for its lambdas to refer to, but without a parse none of them
  // runs and this one keeps its defaults. It must outlive the use of app.
  ProgramOptions ignored;
  CLI::App app{"A simulated VB-MX4870 exchange for the e4870 maintenance tool.", "velx-sim"};
  DefineOptions(app, ignored);
  return app.help();
}

// Here args excludes the program's name. The error pointer must be valid, whereas text may be
// null.
int ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, std::string* error,
                        std::string* text) {
  CLI::App app{"A simulated VB-MX4870 exchange for the e4870 maintenance tool.", "velx-sim"};
  DefineOptions(app, options);
  // Lets unknown arguments collect in remaining() instead of throwing, so that the messages for
  // them can be worded below.
  app.allow_extras();
  // CLI11's vector overload of parse takes arguments from the back, so they must be handed over in
  // reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // The lambdas store into options during this call. CallForHelp and CallForVersion derive from
    // ParseError, so their handlers must come first or a request for help would return -1.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    if (text) *text = app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    if (text) *text = std::string(e.what()) + "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    *error = e.what();
    return -1;
  }
  if (!app.remaining().empty()) {
    // Copied into a string because remaining() returns a temporary vector, and a reference into it
    // would dangle. Only the first leftover is reported: "-x" as an unknown option, "foo" as an
    // unexpected argument.
    const std::string first = app.remaining().front();
    *error = first.rfind("-", 0) == 0 ? "unknown option " + first : "unexpected argument " + first;
    return -1;
  }
  // Checked only after the parse, so --help and --version work without a transport.
  if (options.transport == ProgramOptions::Transport::None) {
    *error = "choose --pty or --listen [HOST:]PORT";
    return -1;
  }
  return 1;
}

}  // namespace velx::sim
