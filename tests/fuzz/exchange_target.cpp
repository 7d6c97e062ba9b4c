// Any bytes from the PC's side at the simulated exchange, by cable or through
// its modem: it must only answer or refuse, never crash, and never talk or
// schedule without end.
#include <memory>

#include "model/system_data.h"

#include "exchange.h"
#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "lines.h"

namespace velx::fuzz {

namespace {

// Making an exchange takes milliseconds, so each configuration is made once;
// every input gets a fresh line to it, the factory data back, and later times.
struct Kept {
  std::unique_ptr<sim::Exchange> exchange;
  std::unique_ptr<SystemDataImage> factory;
};

sim::Exchange& ExchangeFor(uint8_t option) {
  static Kept kept[6];
  Kept& k = kept[(option % 3) * 2 + ((option >> 4) & 1)];
  if (!k.exchange) {
    sim::ExchangeSettings settings;
    settings.units = static_cast<sim::Units>(option % 3);
    settings.liveTables = (option & 0x10) != 0;
    settings.clockStart = sim::ClockFields{94, 4, 28, 4, 10, 0, 0, 0};
    k.exchange = std::make_unique<sim::Exchange>(settings);
    k.factory = std::make_unique<SystemDataImage>(k.exchange->Data());
  }
  k.exchange->Data() = *k.factory;
  k.exchange->Fault() = sim::Faults{};
  k.exchange->Log().Clear();
  return *k.exchange;
}

uint64_t Later = 0;  // the time every line of the run has reached

}  // namespace

int SimulatedExchange(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t option = in.Byte();
  sim::Exchange& exchange = ExchangeFor(option);
  std::unique_ptr<sim::Line> line;
  if (option & 0x20)
    line = std::make_unique<sim::ModemLine>(exchange);
  else
    line = std::make_unique<sim::DirectLine>(exchange);
  uint64_t now = Later;
  line->Open(now);
  line->SetDtr(true, now);
  line->SetRts(true, now);

  uint8_t buffer[512];
  while (!in.Empty()) {
    const uint8_t op = in.Byte();
    now += (op & 0x3F) * 55ull;
    std::span<const uint8_t> bytes = in.Chunk();
    switch (op >> 6) {
      case 0: line->Write(bytes.data(), bytes.size(), now); break;
      case 1: line->SetDtr(bytes.empty() || (bytes[0] & 1), now); break;
      case 2: line->Purge(now); break;
      default: line->SendBreak(bytes.empty() ? 275 : bytes[0] * 10u, now); break;
    }
    line->Dsr(now);
    line->Dcd(now);
    // Everything it has to say by now, and what it schedules next lies ahead.
    while (line->Read(buffer, sizeof buffer, now) > 0) {
    }
    if (auto next = line->NextArrivalMs(now))
      Require(*next > now || line->ReceivePending(now) > 0, "nothing is due in the past that cannot be read");
  }
  // Left alone for half a minute it says what it still had to say (its modem's
  // longest wait, a dial that goes unanswered, is under ten seconds); after
  // that it is quiet.
  auto drain = [&] {
    size_t got = 0;
    while (size_t n = line->Read(buffer, sizeof buffer, now)) got += n;
    return got;
  };
  now += 35000;
  drain();
  now += 30000;
  Require(drain() == 0, "the exchange falls quiet when nobody talks to it");
  line->Close(now);
  Later = now + 1000;
  return 0;
}

}  // namespace velx::fuzz
