// e4870 save, load and load --preview as cron runs them, through the
// subcommands' own code and the command-line service set (real clock, poll()),
// against the built-in exchange paced at a baud rate. For each: the Packet
// bytes of the transfer (probe to last reply, both ways), the time the line
// needs for them (10 bits a byte), the time measured over the same span, and
// their ratio; for the preview of a one-field change, the measured span over
// the wire time of its fetch alone.
// Usage: bench_cli_save_load [baud=9600]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/sim_wiring.h"
#include "cli/cli.h"
#include "model/codecs.h"
#include "model/system_data.h"
#include "platform/command_line_console.h"
#include "platform/device_ports.h"
#include "transfer/system_data_file.h"

namespace velx {
namespace {

struct Span {
  uint64_t firstMs = 0, lastMs = 0;
  long bytes = 0;       // every Packet byte of the span
  long fetchBytes = 0;  // those before the first block write
  int writes = 0;
};

// From the unit probe to the last reply before the data-changed notice or the log-off.
Span TransferSpan(sim::Exchange& exchange) {
  Span span;
  bool inside = false, fetching = true;
  for (const auto& e : exchange.Log().Entries()) {
    if (e.bytes.size() < 2) continue;
    const bool fromPc = e.source == sim::Source::Pc;
    if (fromPc && (e.bytes[1] == 10 || e.bytes[1] == 11) && inside) break;
    if (fromPc && e.bytes[1] == 8 && !inside) {
      inside = true;
      span.firstMs = e.ms;
    }
    if (!inside) continue;
    if (fromPc && e.bytes[1] == 0) {
      fetching = false;
      ++span.writes;
    }
    span.bytes += static_cast<long>(e.bytes.size());
    if (fetching) span.fetchBytes += static_cast<long>(e.bytes.size());
    span.lastMs = e.ms;
  }
  return span;
}

int RunCommand(const std::vector<std::string>& args, const SimSettings& settings, uint32_t baud, Span* span) {
  cli::CommandLineHost host;
  std::string out;
  host.out = [&out](std::string_view t) { out += t; };
  host.err = [](std::string_view) {};
  host.getEnv = [](const char* name) { return std::string(name) == std::string("E4870_PASSWORD") ? "1234" : ""; };
  host.startServices = [] {
    CommandLineConsole* console = CommandLineConsole::Start();
    if (!console) return false;
    InstallServices({&console->Screen(), console, console, console, nullptr});
    return true;
  };
  host.endServices = [] { CommandLineConsole::Stop(); };
  host.stopSignal = [] { return CommandLineConsole::ReceivedSignal(); };
  host.wirePorts = [&](PortDirectory& ports) {
    RegisterDevicePorts(ports);
    WireSimulator(ports, settings);
    BuiltInSimulator()->exchange.Fault().paceBaud = baud;
  };
  int code = cli::RunCommandLine(args, host);
  *span = TransferSpan(BuiltInSimulator()->exchange);
  return code;
}

void Report(const char* name, int code, const Span& span, uint32_t baud, bool overFetch) {
  double measured = (span.lastMs - span.firstMs) / 1000.0;
  double wire = (overFetch ? span.fetchBytes : span.bytes) * 10.0 / baud;
  std::printf("%-26s exit %d  writes %3d  bytes %6ld  wire %7.2f s%s  measured %7.2f s  ratio %.4f\n", name, code,
              span.writes, overFetch ? span.fetchBytes : span.bytes, wire, overFetch ? " (fetch)" : "        ",
              measured, measured / wire);
}

int Main(int argc, char** argv) {
  uint32_t baud = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 9600;
  std::string dir = (std::filesystem::temp_directory_path() / ("velx-bench-cli-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  SimSettings settings;
  settings.exchange.answerMs = 0;  // what is measured is the line and the tool

  Span span;
  int code = RunCommand({"save", dir + "/site.DBD", "--port", "sim", "-q"}, settings, baud, &span);
  Report("save", code, span, baud, false);

  settings.dataFile = dir + "/site.DBD";
  code = RunCommand({"load", dir + "/site.DBD", "--port", "sim", "--yes", "-q"}, settings, baud, &span);
  Report("load", code, span, baud, false);

  if (ReadSystemDataFile(dir + "/site.DBD") != 0) {
    std::fprintf(stderr, "the saved file cannot be read\n");
    return 1;
  }
  ParseCharString("FRONT DESK", ItemWords(SystemData, 0x05, 2 * 19));
  if (WriteSystemDataFile(dir + "/copy.DBD", "one name changed") != 0) {
    std::fprintf(stderr, "the changed copy cannot be written\n");
    return 1;
  }
  code = RunCommand({"load", dir + "/copy.DBD", "--port", "sim", "--preview", "--yes", "-q"}, settings, baud, &span);
  Report("load --preview, one field", code, span, baud, true);

  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace velx

int main(int argc, char** argv) { return velx::Main(argc, argv); }
