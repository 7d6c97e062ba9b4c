// A full System Data Save and Load against the built-in exchange paced at a
// baud rate, in real time: the bytes that crossed the line, the time the line
// needs for them (10 bits a byte), the time measured and their ratio; then an
// unpaced Save. Usage: bench_transfer_speed [baud=9600] [both|one|all=all]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "app/sim_wiring.h"
#include "link/session.h"
#include "model/system_data.h"
#include "platform/forwarding_port.h"
#include "platform/port_directory.h"
#include "transfer/block_transfer.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx {
namespace {

using Steady = std::chrono::steady_clock;

// Real time, and waits that sleep until the next byte is due on the port.
class RealClock : public Display, public Keyboard, public Clock {
 public:
  // Beep and text output do nothing, so no terminal work enters the measured time.
  void Beep() override {}
  void WriteStdout(std::string_view) override {}
  // No key is ever reported, so code that asks here before it takes a key does not reach the 0 of
  // TakeKey.
  bool KeyPending() override { return false; }
  KeyCode TakeKey() override { return 0; }
  // Milliseconds since this object was built, on the steady clock, so a change of the system time
  // cannot distort a run. Wait adds such a value to start_ to get back a point in time.
  uint64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start_).count();
  }
  uint64_t TimeOfDayMs() override {
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000ull;
  }
  CalendarDate Today() override { return {}; }  // no dates in the figures
  // Returns when a port has a byte pending or the deadline has passed. Otherwise it sleeps until
  // the earlier of the deadline and the next arrival, then looks again: at 100 with a deadline of
  // 500 and a byte due at 103, it sleeps until 103 and the next pass finds the byte.
  void Wait(uint64_t deadlineMs, bool, std::span<Port* const> ports) override {
    for (;;) {
      uint64_t next = deadlineMs;
      for (Port* port : ports) {
        if (port->ReceivePending() > 0) return;
        if (auto at = port->NextArrivalMs()) next = std::min(next, *at);
      }
      uint64_t now = NowMs();
      if (now >= deadlineMs) return;
      if (next > now) std::this_thread::sleep_until(start_ + std::chrono::milliseconds(next));
    }
  }

 private:
  Steady::time_point start_ = Steady::now();
};

// Counts every byte in both directions.
class CountingPort : public ForwardingPort {
 public:
  // The count belongs to the CountingPorts that opened this port, so that object must outlive the
  // port.
  CountingPort(std::unique_ptr<Port> inner, long* bytes) : ForwardingPort(std::move(inner)), bytes_(bytes) {}
  size_t Write(const uint8_t* b, size_t n) override {
    // Counts what the inner port took, not what was offered, so a short write adds only its own
    // part.
    size_t written = inner_->Write(b, n);
    *bytes_ += static_cast<long>(written);
    return written;
  }
  size_t Read(uint8_t* b, size_t max) override {
    size_t got = inner_->Read(b, max);
    *bytes_ += static_cast<long>(got);
    return got;
  }

 private:
  long* bytes_;
};

class CountingPorts : public Ports {
 public:
  explicit CountingPorts(PortDirectory& inner) : inner_(inner) {}
  std::unique_ptr<Port> Open(int index, int* error) override {
    auto port = inner_.Open(index, error);
    // A failed open stays null instead of becoming a wrapper around nothing.
    return port ? std::make_unique<CountingPort>(std::move(port), &bytes) : nullptr;
  }
  std::string DeviceName(int index) const override { return inner_.DeviceName(index); }
  // One total for all the ports opened here; Measure sets it to zero before a run.
  long bytes = 0;

 private:
  PortDirectory& inner_;
};

// Block requests the exchange accepted since the transcript was cleared.
int AcceptedRequests(sim::Exchange& exchange) {
  int accepted = 0;
  // True between a block request from the PC and the reply to it, so that replies to other
  // requests are not counted.
  bool block = false;
  for (const auto& entry : exchange.Log().Entries()) {
    if (entry.source == sim::Source::Pc && entry.bytes.size() > 2) {
      // The second byte of a request is its type: 0 writes a block, 1 reads one.
      block = entry.bytes[1] <= 1;
    } else if (entry.source == sim::Source::Exchange && block && entry.text.rfind("reply ", 0) == 0) {
      if (entry.text.find("refused") == std::string::npos) ++accepted;
      block = false;
    }
  }
  return accepted;
}

struct Run {
  const char* name;
  int (*transfer)();
  sim::Units units;
  // 0 leaves the line unpaced.
  uint32_t baud;
};

bool Measure(const Run& run, CountingPorts& ports, RealClock& clock) {
  sim::Exchange& exchange = BuiltInSimulator()->exchange;
  exchange.SetUnits(run.units);
  exchange.Fault().paceBaud = run.baud;
  exchange.Log().Clear();
  // SetUnits changed only the exchange's side; a load starts from the tool's own copy of the word,
  // so the two are made equal first.
  if (run.transfer == SystemDataLoad) SystemData.UnitConfiguration = exchange.UnitConfigurationWord();
  ports.bytes = 0;
  uint64_t start = clock.NowMs();
  int result = run.transfer();
  double seconds = (clock.NowMs() - start) / 1000.0;
  int requests = AcceptedRequests(exchange);
  std::printf("%-22s %s  requests %3d  bytes %6ld", run.name, result == 1 ? "ok    " : "FAILED", requests, ports.bytes);
  if (run.baud > 0) {
    // 9600 bytes at 9600 baud need 10 s; a measured 10.5 s gives a ratio of 1.05. An unpaced run
    // has no such time, and its baud of 0 could not be a divisor.
    double wire = ports.bytes * 10.0 / run.baud;
    std::printf("  wire %7.2f s  measured %7.2f s  ratio %.4f\n", wire, seconds, seconds / wire);
  } else {
    std::printf("  measured %.3f s (unpaced)\n", seconds);
  }
  return result == 1;
}

int Main(int argc, char** argv) {
  // A word that is no number gives 0, which makes all the runs unpaced.
  uint32_t baud = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 9600;
  std::string which = argc > 2 ? argv[2] : "all";
  RealClock clock;
  Video video;
  SimSettings settings;
  // The exchange answers at once, so what is measured is the line and the tool.
  settings.exchange.answerMs = 0;
  PortDirectory directory("sim", "sim-modem");
  WireSimulator(directory, settings);
  CountingPorts ports(directory);
  InstallServices({&video, &clock, &clock, &clock, &ports});

  // One login serves all the runs; its bytes stay out of the figures because Measure clears the
  // count later.
  if (ConnectDirect(0, 9600, 0, 1, 8, 0, "1234") != 0) {
    std::fprintf(stderr, "cannot log in to the built-in exchange\n");
    return 1;
  }
  LinkType = 1;
  LinkPort = 0;
  LinkNlCode = 0;

  const Run runs[] = {
      {"save, both units", SystemDataSave, sim::Units::Both, baud},
      {"load, both units", SystemDataLoad, sim::Units::Both, baud},
      {"save, master only", SystemDataSave, sim::Units::MasterOnly, baud},
      {"load, master only", SystemDataLoad, sim::Units::MasterOnly, baud},
      {"save, both, unpaced", SystemDataSave, sim::Units::Both, 0},
  };
  bool ok = true;
  try {
    for (const Run& run : runs) {
      bool oneUnit = run.units != sim::Units::Both;
      // With "one", a run on both units gives true != false and is skipped; a word other than
      // "one" and "all" selects the runs on both units. The unpaced run passes whatever the word.
      if (run.baud != 0 && which != "all" && (which == "one") != oneUnit) continue;
      // Measure stands before the && so that the remaining runs still take place after a failed
      // one.
      ok = Measure(run, ports, clock) && ok;
    }
  } catch (const ReturnToMainMenuSignal&) {
    std::fprintf(stderr, "the link was lost\n");
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace velx

int main(int argc, char** argv) { return velx::Main(argc, argv); }
