/*
 * Reads keys for prompts and supplies the waits that go with them. ReadKey drops type-ahead, takes
 * a key and handles hot keys itself before returning anything else; ReadKeyTimed does the same job
 * against a time limit but keeps type-ahead. Both take keys through TakeNoted, whose arrival stamp
 * decides what later counts as type-ahead, and both check the link between waits.
 */
#include "ui/keyboard.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "ui/recovery.h"
#include "ui/video.h"

namespace velx {

int MaintenanceRequested = 0;
KeyReaderHooks KeyHooks;

namespace {

KeyCode MaintenanceSequence[4] = {0x3200, 0x1E00, 0x1700, 0x3100};  // Alt+M, Alt+A, Alt+I, Alt+N

// When the key the tool last took at a prompt arrived: keys that came with it
// were typed before the prompt, not while the tool was busy.
uint64_t LastTakenArrival = 0;

KeyCode TakeNoted() {
  Keyboard& keyboard = *Svc().keyboard;
  if (!keyboard.KeyPending()) return 0;
  // The stamp must be read before TakeKey, while this key is still the next one.
  LastTakenArrival = keyboard.NextKeyArrival();
  return keyboard.TakeKey();
}

// Type-ahead: what arrived after the key last taken, while the tool was busy.
void DiscardTypeAhead() {
  Keyboard& keyboard = *Svc().keyboard;
  while (keyboard.KeyPending() && keyboard.NextKeyArrival() > LastTakenArrival) keyboard.TakeKey();
}

RowCopyPtr HeldRow24;

void WaitForKeyUntil(uint64_t deadlineMs) { Svc().clock->Wait(deadlineMs, true, {}); }

uint64_t NextTickMs() { return (Svc().clock->NowMs() / TickMs + 1) * TickMs; }

// The link watch between polls; never returns when the link is gone.
void WatchLink() {
  // Without a checkLink hook the link counts as present. dropLink has to come first, because
  // control does not come back from ReturnToMainMenu.
  if (LinkType == NotConnected || !KeyHooks.checkLink) return;
  if (KeyHooks.checkLink()) return;
  if (KeyHooks.dropLink) KeyHooks.dropLink();
  ReturnToMainMenu();
}

// Blocks until a key is pending; with a link up, wakes once a tick to watch it.
void AwaitKeyOrTick(uint64_t deadlineMs) {
  if (LinkType != NotConnected) deadlineMs = std::min(deadlineMs, NextTickMs());
  WaitForKeyUntil(deadlineMs);
}

}  // namespace

uint16_t KitKeyForm(KeyCode key) {
  if (key == Key::CtrlC) return 0;
  uint8_t ascii = key & 0xFF;
  return ascii != 0 ? ascii : key;
}

void SetMaintenanceSequence(const std::string& letters) {
  bool valid = letters.size() == 4 && std::all_of(letters.begin(), letters.end(),
                                                  [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  // One unsuitable letter or a wrong length rejects the whole setting.
  const std::string& use = valid ? letters : std::string("MAIN");
  for (int i = 0; i < 4; ++i) MaintenanceSequence[i] = AltKeyOfLetter(use[i]);
}

KeyCode PollKey() {
  Keyboard& keyboard = *Svc().keyboard;
  return keyboard.KeyPending() ? keyboard.TakeKey() : 0;
}

void FlushKeyboard() {
  while (PollKey() != 0) {
  }
}

void HoldRow24() {
  HeldRow24 = SaveRow(24);
  // RestoreRow takes ownership of its copy, so it gets a duplicate and HeldRow24 keeps the
  // original for ReadKey.
  if (HeldRow24) RestoreRow(std::make_unique<RowCopy>(*HeldRow24), 24);
}

KeyCode ReadKey(uint8_t* scan, uint8_t* ascii) {
  int position = 0;
  RowCopyPtr prompt;
  // Moving the held row out makes the hold last for one ReadKey; the prompt it covered returns
  // with the first key, even a hot key.
  if (RowCopyPtr held = std::move(HeldRow24)) {
    prompt = SaveRow(24);
    RestoreRow(std::move(held), 24);
  }
  for (;;) {
    DiscardTypeAhead();
    KeyCode k;
    while ((k = TakeNoted()) == 0) {
      WatchLink();
      AwaitKeyOrTick(NoDeadline);
    }
    if (prompt) RestoreRow(std::move(prompt), 24);
    if (scan) *scan = static_cast<uint8_t>(k >> 8);
    if (ascii) *ascii = static_cast<uint8_t>(k & 0xFF);
    // Tested before the hot keys, so P or V can be part of the sequence. An ordinary key returns
    // and thereby resets position, while Alt+P and Alt+V out of turn leave it as it is.
    if (position < 4 && k == MaintenanceSequence[position]) {
      Beep();
      if (++position == 4) {
        MaintenanceRequested = 1;
        return KeyMaintenance;
      }
      continue;
    }
    if (k == Key::AltP) {
      Beep();
      if (KeyHooks.screenPrint) KeyHooks.screenPrint();
      continue;
    }
    if (k == Key::AltV) {
      Beep();
      ShowVersion();
      continue;
    }
    return k;
  }
}

KeyCode ReadKeyTimed(int seconds) {
  Clock& clock = *Svc().clock;
  int last = clock.TimeOfDaySeconds();
  int changes = 0;
  for (;;) {
    KeyCode k = TakeNoted();
    if (k != 0) {
      if (k == Key::AltP && KeyHooks.screenPrint) KeyHooks.screenPrint();
      return k;
    }
    WatchLink();
    int now = clock.TimeOfDaySeconds();
    // Counts changes of the clock's second, so the first may be partial: 3 seconds started at 10.9
    // run out at 13.0, after 2.1.
    if (now != last) {
      last = now;
      if (++changes >= seconds) return 0;
    }
    // Sleeps to the next full second: at 250 ms past, the wait is 750 ms.
    uint64_t nextSecond = clock.NowMs() + (1000 - clock.TimeOfDayMs() % 1000);
    AwaitKeyOrTick(nextSecond);
  }
}

void WaitAnyKey() {
  Keyboard& keyboard = *Svc().keyboard;
  while (!keyboard.KeyPending()) WaitForKeyUntil(NoDeadline);
  FlushKeyboard();
}

uint32_t Ticks() { return static_cast<uint32_t>(Svc().clock->NowMs() / TickMs); }

void DelayTicks(int n) {
  if (n <= 0) return;
  Clock& clock = *Svc().clock;
  // Ends on a tick boundary: n = 2 begun midway through tick 7 ends as tick 9 starts, after about
  // one and a half ticks.
  uint64_t target = (clock.NowMs() / TickMs + static_cast<uint64_t>(n)) * TickMs;
  while (clock.NowMs() < target) clock.Wait(target, false, {});
}

void DelaySeconds(int n) { DelayTicks(TicksOf(n)); }

void Beep() { Svc().display->Beep(); }

}  // namespace velx
