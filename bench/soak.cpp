// The soak: cycles of connect, Save, compare with the exchange, Load of a
// different image, compare, disconnect, against the simulated exchange with a
// fault profile each. Prints per profile the cycles, the transfers that ended
// with their error (aborts), the false completions (a transfer that said
// "completed" while PC memory or the exchange holds other words) and the
// longest wait of the link against the deadline it had.
//
// Usage: bench_soak [CYCLES=1000] [BAUD=9600]
// CYCLES in all, shared out over the profiles in turn. Time is virtual (the
// headless clock), so the line runs at BAUD without taking that long.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/sim_wiring.h"
#include "link/packet.h"
#include "link/serial_port.h"
#include "link/session.h"
#include "model/system_data.h"
#include "platform/forwarding_port.h"
#include "platform/headless.h"
#include "platform/port_directory.h"
#include "transfer/block_transfer.h"
#include "ui/recovery.h"
#include "ui/video.h"

namespace velx {
namespace {

struct Profile {
  const char* name;
  void (*whole)(sim::Faults&, uint64_t random);   // for the whole cycle
  void (*strike)(sim::Faults&, uint64_t random);  // at one request of the cycle
};

const Profile Profiles[] = {
    {"1 % bit flips", [](sim::Faults& f, uint64_t) { f.flipPercent = 1; }, nullptr},
    {"burst to the PC", nullptr, [](sim::Faults& f, uint64_t r) { f.burstToPc = 2 + static_cast<int>(r % 12); }},
    {"burst from the PC", nullptr, [](sim::Faults& f, uint64_t r) { f.burstFromPc = 2 + static_cast<int>(r % 12); }},
    {"one late reply", nullptr,
     [](sim::Faults& f, uint64_t r) {
       f.lateReplyAfter = 0;
       f.lateReplyMs = 5500 + static_cast<uint32_t>(r % 2501);
     }},
    {"noise drip", [](sim::Faults& f, uint64_t r) { f.noiseDripMs = 2000 + static_cast<uint32_t>(r % 3000); }, nullptr},
    {"line drop", nullptr, [](sim::Faults& f, uint64_t) { f.hangUpAfterPackets = 1; }},
    {"silence", nullptr, [](sim::Faults& f, uint64_t) { f.silent = true; }},
};
constexpr int ProfileCount = sizeof Profiles / sizeof Profiles[0];

struct Figures {
  int cycles = 0;
  int saves = 0, savesAborted = 0, falseSaves = 0;
  int loads = 0, loadsAborted = 0, falseLoads = 0;
  int linesLost = 0;
  LinkWaitRecord waits;
};

uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  return x ^ (x >> 33);
}

// A pattern image that logs in with the factory password (block 14 kept).
void Pattern(SystemDataImage& image, const SystemDataImage& factory, uint64_t seed) {
  uint64_t x = Mix(seed);
  for (auto& word : image.Words) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    word = static_cast<uint16_t>(x >> 40);
  }
  const int block14 = FindBlock(0x14);
  std::span<const uint16_t> keep = BlockWords(factory, block14);
  std::span<uint16_t> into = BlockWords(image, block14);
  std::copy(keep.begin(), keep.end(), into.begin());
  image.UnitConfiguration = factory.UnitConfiguration;
}

bool SameWords(const SystemDataImage& a, const SystemDataImage& b) {
  return std::memcmp(a.Words, b.Words, sizeof a.Words) == 0;
}

void Merge(LinkWaitRecord& into, const LinkWaitRecord& from) {
  if (from.longestMs >= into.longestMs) {
    into.longestMs = from.longestMs;
    into.allowedMs = from.allowedMs;
  }
  into.overruns += from.overruns;
}

// A transfer that may lose the line on the way: 1, 0, or -1 when the line was lost.
int Guarded(int (*transfer)()) {
  try {
    return transfer();
  } catch (const ReturnToMainMenuSignal&) {
    return -1;
  }
}

int Main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
  const uint32_t baud = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 9600;
  HeadlessConsole console;
  SimSettings settings;
  PortDirectory directory("sim", "sim-modem");
  WireSimulator(directory, settings);
  int writes = 0;
  int strikeAt = -1;
  const Profile* profile = nullptr;
  uint64_t random = 0;
  sim::Exchange& exchange = BuiltInSimulator()->exchange;
  auto arm = [&] {
    if (profile && profile->strike && writes == strikeAt) profile->strike(exchange.Fault(), random);
  };
  // One request of the cycle (a frame is one write) is where the profile strikes.
  class Ports : public velx::Ports {
   public:
    Ports(PortDirectory& inner, int* writes, std::function<void()> arm) : inner_(inner), writes_(writes), arm_(arm) {}
    std::unique_ptr<Port> Open(int index, int* error) override {
      auto port = inner_.Open(index, error);
      if (!port) return nullptr;
      auto striking = std::make_unique<Striking>(std::move(port), writes_, arm_);
      return striking;
    }
    std::string DeviceName(int index) const override { return inner_.DeviceName(index); }

   private:
    class Striking : public ForwardingPort {
     public:
      Striking(std::unique_ptr<Port> inner, int* writes, std::function<void()> arm)
          : ForwardingPort(std::move(inner)), writes_(writes), arm_(std::move(arm)) {}
      size_t Write(const uint8_t* b, size_t n) override {
        ++*writes_;
        arm_();
        return inner_->Write(b, n);
      }

     private:
      int* writes_;
      std::function<void()> arm_;
    };
    PortDirectory& inner_;
    int* writes_;
    std::function<void()> arm_;
  } ports(directory, &writes, arm);
  InstallServices({&console.Screen(), &console, &console, &console, &ports});

  // The last message row 24 showed during a timed wait, for SOAK_VERBOSE.
  std::string lastMessage;
  console.SetDelayObserver([&] {
    std::string row = console.Row(24);
    if (row.find_first_not_of(' ') != std::string::npos) lastMessage = row.substr(0, 40);
  });
  const SystemDataImage factory = exchange.Data();
  Figures figures[ProfileCount];
  auto image = std::make_unique<SystemDataImage>();
  for (int cycle = 0; cycle < cycles; ++cycle) {
    const int which = cycle % ProfileCount;
    profile = &Profiles[which];
    Figures& f = figures[which];
    random = Mix(static_cast<uint64_t>(cycle) + 1);
    ++f.cycles;

    exchange.Fault() = sim::Faults{};
    exchange.Fault().paceBaud = baud;
    exchange.Fault().seed = random | 1;
    Pattern(exchange.Data(), factory, random * 3 + 1);
    Pattern(SystemData, factory, random * 3 + 2);
    if (LinkType == 0) {
      if (ConnectDirect(0, 9600, 0, 1, 8, 0, "1234") != LinkConnected) {
        std::fprintf(stderr, "cycle %d: cannot log in\n", cycle);
        continue;
      }
      LinkType = 1;
      LinkPort = 0;
      LinkNlCode = 0;
      ReplyTimeout = 5;
    }
    LinkWaits = {};
    writes = 0;
    // Somewhere in the Save (about 327 requests) or the Load (about 325).
    strikeAt = 1 + static_cast<int>(random % 650);
    if (profile->whole) profile->whole(exchange.Fault(), random);

    ++f.saves;
    const int saved = Guarded(SystemDataSave);
    if (saved == 1 && !SameWords(SystemData, exchange.Data())) ++f.falseSaves;
    if (saved != 1) ++f.savesAborted;
    if (saved == -1) ++f.linesLost;
    if (saved != 1 && std::getenv("SOAK_VERBOSE"))
      std::fprintf(stderr, "cycle %d %s: save ended: %.40s\n", cycle, profile->name, lastMessage.c_str());
    if (saved != -1) {
      Pattern(*image, factory, random * 3 + 3);
      SystemData = *image;
      SystemData.UnitConfiguration = BothUnits;
      ++f.loads;
      const int loaded = Guarded(SystemDataLoad);
      if (loaded == 1 && !SameWords(SystemData, exchange.Data())) ++f.falseLoads;
      if (loaded != 1) ++f.loadsAborted;
      if (loaded != 1 && std::getenv("SOAK_VERBOSE"))
        std::fprintf(stderr, "cycle %d %s: load ended: %.40s\n", cycle, profile->name, lastMessage.c_str());
      if (loaded == -1) ++f.linesLost;
    }
    Merge(f.waits, LinkWaits);
    exchange.Fault() = sim::Faults{};
    if (LinkType != 0) {
      try {
        DisconnectDirect(0, 0);
      } catch (const ReturnToMainMenuSignal&) {
      }
    }
    ClosePort(0);
    LinkType = 0;
  }

  std::printf("%-18s %6s %6s %7s %6s %6s %7s %6s %8s %8s %8s\n", "profile", "cycles", "saves", "aborted", "false",
              "loads", "aborted", "false", "lost", "longest", "deadline");
  int falseCompletions = 0, overruns = 0;
  for (int i = 0; i < ProfileCount; ++i) {
    const Figures& f = figures[i];
    std::printf("%-18s %6d %6d %7d %6d %6d %7d %6d %8d %7.1fs %7.1fs\n", Profiles[i].name, f.cycles, f.saves,
                f.savesAborted, f.falseSaves, f.loads, f.loadsAborted, f.falseLoads, f.linesLost,
                f.waits.longestMs / 1000.0, f.waits.allowedMs / 1000.0);
    falseCompletions += f.falseSaves + f.falseLoads;
    overruns += f.waits.overruns;
  }
  std::printf("false completions %d, waits past their deadline %d, baud %u, virtual time %.0f s\n", falseCompletions,
              overruns, baud, console.NowMs() / 1000.0);
  return falseCompletions == 0 && overruns == 0 ? 0 : 1;
}

}  // namespace
}  // namespace velx

int main(int argc, char** argv) { return velx::Main(argc, argv); }
