/*
 * Carries one connection through its dialogue. Receive takes each byte from the line and hands it
 * to TextByte, or in the Packet phase to the FrameReader; whole lines end in HandleLine and whole
 * frames in HandlePacket, and their replies leave through Answer. The owner must also ask
 * NextEventMs for the next deadline and call Fire when it is due, or a line ended by CR alone and
 * a broken frame would wait for the next byte. The fault counters and the number of logged-in
 * sessions live in the Exchange, so sessions on the same Exchange share them.
 */
#include "session.h"

#include <algorithm>

namespace velx::sim {

namespace {

constexpr char WelcomeLine[] = "Welcome To VB-MX4870  Ver 2.0 Quellmark CO.,LTD.";
constexpr char PasswordPrompt[] = "Enter Password";
constexpr char PasswordAccepted[] = "EIA Mode Start";
constexpr char AnotherTerminal[] = "Another Terminal Connected";
constexpr uint8_t Cr = 0x0D, Lf = 0x0A, Xon = 0x11, Xoff = 0x13;
constexpr size_t LineLimit = 128;
// How long a CR waits for its LF before the line counts as ended by CR alone.
constexpr uint64_t LineEndWaitMs = 100;

std::string Quoted(const std::string& text) { return "\"" + Printable(text) + "\""; }

}  // namespace

Session::Session(Exchange& exchange, SessionSink& sink, bool viaModem)
    : exchange_(exchange), sink_(sink), viaModem_(viaModem) {
  lastLineCrLf_ = PortSettingCrLf();
}

// The exchange's own port setting (block 41, bit 3: 1 = CR), which holds until
// the PC's lines show otherwise.
bool Session::PortSettingCrLf() const {
  return (ImageWord(exchange_.Data(), 0x41, exchange_.SelfUnit(), 0) & 0x0008) == 0;
}

// Gives back this session's place in the exchange's count; otherwise later logins would go on
// being answered with AnotherTerminal.
Session::~Session() { SetLoggedIn(false); }

bool Session::CrLf() const {
  switch (exchange_.Settings().lineEnd) {
    case LineEnd::CrLf: return true;
    case LineEnd::Cr: return false;
    case LineEnd::Auto: return lastLineCrLf_;
  }
  return true;
}

// The early return makes this idempotent: a session adds at most one to the shared count and takes
// it back once. Greet, Reset and the destructor can therefore call it in whatever state they find.
void Session::SetLoggedIn(bool on) {
  if (on == loggedIn_) return;
  loggedIn_ = on;
  exchange_.LoggedInSessions() += on ? 1 : -1;
}

// One step of a linear congruential generator modulo 2^64. The top byte is taken because the low
// bits of such a generator repeat after short periods. A changed seed setting restarts the
// sequence, so a fault run can be repeated; setting the same seed again does not.
uint8_t Session::NoiseByte() {
  const uint64_t seed = exchange_.Fault().seed;
  if (seed != seedUsed_) noiseSeed_ = seedUsed_ = seed;
  noiseSeed_ = noiseSeed_ * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<uint8_t>(noiseSeed_ >> 56);
}

// Two noise bytes make a number from 0 to 65535, reduced modulo 10000 and compared in hundredths
// of a percent: 5 percent passes for values below 500. A percentage of zero or less draws nothing
// and so leaves the noise sequence where it was.
bool Session::Chance(int percent) {
  if (percent <= 0) return false;
  return (NoiseByte() * 256u + NoiseByte()) % 10000u < static_cast<unsigned>(percent) * 100u;
}

void Session::Receive(uint8_t byte, uint64_t atMs) {
  Faults& faults = exchange_.Fault();
  // The first byte received after drips are switched on starts their timer; Fire then keeps it
  // going.
  if (faults.noiseDripMs > 0 && !nextDripMs_) nextDripMs_ = atMs + faults.noiseDripMs;
  if (phase_ == Phase::Packets) {
    if (faults.burstFromPc > 0) {
      --faults.burstFromPc;
      // The lowest bit is forced on, so the mask is never zero and the byte is sure to change.
      byte ^= static_cast<uint8_t>(NoiseByte() | 1);
    }
    // A flip strikes one of the first bytes of a frame, where a request is shortest.
    if (!frames_.Partial()) {
      // No partial frame means that this byte opens a new one, so whether and where to flip is
      // drawn once per frame.
      frameBytes_ = 0;
      flipThisFrame_ = Chance(faults.flipPercent);
      flipAt_ = NoiseByte() % 7;
    }
    if (flipThisFrame_ && frameBytes_ == flipAt_) {
      byte ^= static_cast<uint8_t>(1u << (NoiseByte() % 8));
      // Cleared at once, so a frame gets at most one flipped bit from this fault.
      flipThisFrame_ = false;
    }
    ++frameBytes_;
  }
  // Flow control stays on until "ECS OF", Packets or not.
  if (xonXoff_ && (byte == Xon || byte == Xoff)) {
    sink_.HoldOutput(byte == Xoff, atMs);
    return;
  }
  if (phase_ != Phase::Packets) {
    TextByte(byte, atMs);
    return;
  }
  if (frames_.Push(byte, atMs)) HandlePacket(atMs);
}

void Session::TextByte(uint8_t byte, uint64_t atMs) {
  // A CR is waiting under LineEnd::Auto and this byte settles it: an LF belongs to the line end,
  // anything else shows CR alone and opens the next input. lastLineCrLf_ is set before LineDone so
  // that the reply already uses the PC's own line end.
  if (lineEndDeadline_) {
    lineEndDeadline_.reset();
    lastLineCrLf_ = byte == Lf;
    LineDone(atMs);
    if (byte == Lf) return;
    // The finished line may have been "PRG". This byte is then the first of a Packet and goes back
    // through Receive to reach the FrameReader.
    if (phase_ == Phase::Packets) {
      Receive(byte, atMs);
      return;
    }
  }
  if (byte == Cr) {
    if (exchange_.Settings().lineEnd == LineEnd::Auto)
      lineEndDeadline_ = atMs + LineEndWaitMs;
    else
      LineDone(atMs);
    return;
  }
  if (byte == Lf && line_.empty()) return;  // the LF of a line already ended
  // Bytes past the limit are dropped but remembered by the flag, so that LineDone rejects the
  // whole line instead of acting on its first 128 characters.
  if (line_.size() < LineLimit)
    line_ += static_cast<char>(byte);
  else
    lineOverflow_ = true;
}

void Session::LineDone(uint64_t atMs) {
  std::string line;
  line.swap(line_);
  if (lineOverflow_) {
    lineOverflow_ = false;
    exchange_.Log().Add(atMs, Source::Pc, "line too long, ignored");
    // This "ER" goes out without a line end, unlike the answers of SendLine. Before login an
    // overlong line is only logged.
    if (phase_ == Phase::Commands || phase_ == Phase::Diag) Answer({'E', 'R'}, atMs, false, "\"ER\"");
    return;
  }
  HandleLine(line, atMs);
}

// A pending line end is reported ahead of the other timers even when a drip is due sooner; Fire
// tests each timer by itself and sends the overdue drip then.
std::optional<uint64_t> Session::NextEventMs() const {
  if (lineEndDeadline_) return lineEndDeadline_;
  std::optional<uint64_t> next = frames_.ExpiryMs();
  // Forgets the old drip time once the fault is off, so that switching it on again starts a fresh
  // interval at the next byte received.
  if (exchange_.Fault().noiseDripMs == 0) nextDripMs_.reset();
  if (nextDripMs_ && (!next || *nextDripMs_ < *next)) next = nextDripMs_;
  return next;
}

void Session::Fire(uint64_t nowMs) {
  const uint32_t drip = exchange_.Fault().noiseDripMs;
  if (drip > 0 && nextDripMs_ && *nextDripMs_ <= nowMs) {
    const uint8_t noise = NoiseByte();
    exchange_.Log().Add(*nextDripMs_, Source::Note, "a drop of noise", {noise});
    sink_.Send(&noise, 1, *nextDripMs_);
    // Counted from the due time, not from nowMs, so the interval does not drift. Each call sends
    // one drip; after a long gap NextEventMs stays in the past until repeated calls have caught
    // up.
    nextDripMs_ = *nextDripMs_ + drip;
  }
  if (lineEndDeadline_ && *lineEndDeadline_ <= nowMs) {
    // The line counts as ended at its deadline, so the reply time does not depend on how late Fire
    // is called.
    uint64_t at = *lineEndDeadline_;
    lineEndDeadline_.reset();
    lastLineCrLf_ = false;
    LineDone(at);
  }
  std::vector<uint8_t> dropped = frames_.Expire(nowMs);
  if (dropped.empty()) return;
  exchange_.Memory(exchange_.SelfUnit()).Count(NprFifoEmpty);
  exchange_.Log().Add(nowMs, Source::Pc, "incomplete Packet dropped", dropped);
  // A PC that starts over with an empty line finds the exchange still in the
  // Packet phase: the line end alone is taken as that empty line.
  bool emptyLine =
      (dropped.size() == 1 && dropped[0] == Cr) || (dropped.size() == 2 && dropped[0] == Cr && dropped[1] == Lf);
  if (emptyLine) {
    lastLineCrLf_ = dropped.size() == 2;
    HandleLine("", nowMs);
  }
}

void Session::HandleLine(const std::string& received, uint64_t atMs) {
  // Trailing spaces do not count: "PRG  " is still the command, and a line of spaces alone acts as
  // an empty one.
  std::string line = received;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (phase_ == Phase::Password && !line.empty())
    exchange_.Log().Add(atMs, Source::Pc, "password (" + std::to_string(line.size()) + " characters)");
  else
    exchange_.Log().Add(atMs, Source::Pc, "line " + Quoted(received));

  if (line.empty() && phase_ != Phase::Idle && phase_ != Phase::Password) {
    // Has to happen while phase_ still says Diag, because Greet below overwrites it.
    if (phase_ == Phase::Diag) exchange_.LeaveDiag(atMs);
    exchange_.Log().Add(atMs, Source::Note, "empty line: the dialogue starts over");
  }
  switch (phase_) {
    case Phase::Idle:
      if (line.empty()) Greet(atMs);
      return;
    case Phase::Password:
      if (line.empty()) {
        Greet(atMs);
      } else if (line != exchange_.LoginPassword()) {
        exchange_.Log().Add(atMs, Source::Note, "password refused");
        Greet(atMs);
      } else if (exchange_.Settings().anotherTerminal || exchange_.LoggedInSessions() > 0) {
        phase_ = Phase::Idle;
        SendLine(AnotherTerminal, atMs);
      } else {
        phase_ = Phase::Commands;
        SetLoggedIn(true);
        SendLine(PasswordAccepted, atMs);
      }
      return;
    case Phase::Packets:  // only an empty line gets here
    case Phase::Diag:
    case Phase::Commands:
      if (line.empty()) {
        Greet(atMs);
        return;
      }
      break;
  }

  if (phase_ == Phase::Diag) {
    bool endSession = false;
    std::string reply;
    Faults& faults = exchange_.Fault();
    // Only a negative refuseType makes test mode refuse; with another value the count is left
    // alone here.
    if (faults.refuseRequests > 0 && faults.refuseType < 0) {
      --faults.refuseRequests;
      reply = "ER";
    } else {
      reply = exchange_.DiagCommand(line, &endSession);
    }
    SendLine(reply, atMs);
    if (endSession) {
      exchange_.LeaveDiag(atMs);
      SetLoggedIn(false);
      phase_ = Phase::Idle;
      xonXoff_ = true;
      // Test mode ends the connection: the exchange's modem line hangs up.
      if (viaModem_) sink_.HangUp(atMs + exchange_.Settings().answerMs + 500);
    }
    return;
  }

  // Logged in, between Packet phases.
  if (line == "ECS OF" || line == "ECS ON") {
    xonXoff_ = line == "ECS ON";
    SendLine("OK", atMs);
  } else if (line == "PRG") {
    phase_ = Phase::Packets;
    // Drops whatever an earlier Packet phase left in the reader, so that the first Packet starts
    // on a clean frame.
    frames_.Clear();
    SendLine("OK", atMs);
  } else if (line == "BYE") {
    phase_ = Phase::Idle;
    SetLoggedIn(false);
    xonXoff_ = true;
    SendLine("OK", atMs);
  } else if (line == "DAG") {
    phase_ = Phase::Diag;
    exchange_.EnterDiag(atMs);
    SendLine(exchange_.DiagStartText(viaModem_), atMs);
  } else {
    SendLine("ER", atMs);
  }
}

void Session::Greet(uint64_t atMs) {
  phase_ = Phase::Password;
  // Starting over frees this session's place, or its own next login would be refused as a second
  // terminal.
  SetLoggedIn(false);
  std::string end = CrLf() ? "\r\n" : "\r";
  std::string text = std::string(WelcomeLine) + end + PasswordPrompt + end;
  // Both lines form one answer, so a fault that drops replies takes them together and counts one.
  Answer(std::vector<uint8_t>(text.begin(), text.end()), atMs, false,
         Quoted(WelcomeLine) + ", " + Quoted(PasswordPrompt));
}

void Session::SendLine(const std::string& text, uint64_t atMs) {
  std::string bytes = text + (CrLf() ? "\r\n" : "\r");
  Answer(std::vector<uint8_t>(bytes.begin(), bytes.end()), atMs, false, Quoted(text));
}

void Session::HandlePacket(uint64_t atMs) {
  const std::vector<uint8_t>& frame = frames_.Frame();
  PacketAnswer answer = exchange_.HandlePacket(frame, atMs);
  exchange_.Log().Add(atMs, Source::Pc, "Packet " + answer.request, frame);
  // Set before the reply goes out: the next byte from the PC is read as text again.
  if (answer.endProgramming) phase_ = Phase::Commands;
  Faults& faults = exchange_.Fault();
  // Counts down on each Packet: 2 strikes at the second one, and -1 then switches the fault off.
  // The exchange has already carried out the request, so the PC loses only the reply. The return
  // leaves the remaining fault counters untouched.
  if (faults.noCarrierAfterPackets > 0 && --faults.noCarrierAfterPackets == 0) {
    faults.noCarrierAfterPackets = -1;
    exchange_.Log().Add(atMs, Source::Note, "the call drops before the reply");
    sink_.LoseCall(atMs + exchange_.Settings().answerMs);
    return;
  }
  uint32_t late = 0;
  // Here 0 means this very reply: a value of 2 lets two replies pass and delays the third, after
  // which the counter rests at -1. Packets without a reply do not move it.
  if (answer.reply && faults.lateReplyAfter >= 0 && faults.lateReplyAfter-- == 0) {
    late = faults.lateReplyMs;
    exchange_.Log().Add(atMs, Source::Note, "this reply comes " + std::to_string(late) + " ms late");
  }
  // A reply sent twice: the copy right behind the first.
  if (answer.reply && faults.duplicateReplyAfter >= 0 && faults.duplicateReplyAfter-- == 0) {
    // Built in a second vector, since insert must not take its range from the vector that it is
    // growing.
    std::vector<uint8_t> twice = answer.bytes;
    twice.insert(twice.end(), answer.bytes.begin(), answer.bytes.end());
    answer.bytes = twice;
    answer.answer += ", twice";
  }
  if (answer.reply) Answer(answer.bytes, atMs + late, true, "reply " + answer.answer);
  if (!answer.reply) exchange_.Log().Add(atMs, Source::Exchange, answer.answer);

  // One millisecond behind a reply that nothing else holds up: a Packet at 1000 with answerMs 20
  // and no delay is answered at 1020 and the line drops at 1021.
  uint64_t after = atMs + exchange_.Settings().answerMs + faults.replyDelayMs + 1;
  if (faults.hangUpAfterPackets > 0 && --faults.hangUpAfterPackets == 0) {
    faults.hangUpAfterPackets = -1;
    sink_.HangUp(after);
  }
  if (faults.dropDsrAfterPackets > 0 && --faults.dropDsrAfterPackets == 0) {
    faults.dropDsrAfterPackets = -1;
    sink_.DropDsr(after);
  }
}

void Session::Answer(std::vector<uint8_t> bytes, uint64_t atMs, bool packet, const std::string& what) {
  Faults& faults = exchange_.Fault();
  Transcript& log = exchange_.Log();
  if (faults.silent) {
    log.Add(atMs, Source::Note, "silent: " + what + " not sent");
    return;
  }
  if (faults.dropReplies > 0) {
    --faults.dropReplies;
    log.Add(atMs, Source::Note, "dropped: " + what);
    return;
  }
  std::string note;
  if (packet && faults.corruptReplies > 0) {
    --faults.corruptReplies;
    bytes.back() = static_cast<uint8_t>(bytes.back() + 1);
    note = " (checksum spoiled)";
  }
  if (packet && faults.burstToPc > 0 && !bytes.empty()) {
    // The burst starts at a random byte and wraps round: 4 bytes from offset 8 of a 10-byte reply
    // hit 8, 9, 0 and 1.
    size_t from = NoiseByte() % bytes.size();
    for (int i = 0; i < faults.burstToPc; ++i)
      bytes[(from + i) % bytes.size()] ^= static_cast<uint8_t>(NoiseByte() | 1);
    note += " (a burst of " + std::to_string(faults.burstToPc) + " bytes corrupted)";
    faults.burstToPc = 0;
  }
  if (packet && Chance(faults.flipPercent)) {
    bytes[NoiseByte() % bytes.size()] ^= static_cast<uint8_t>(1u << (NoiseByte() % 8));
    note += " (a bit flipped)";
  }
  // An answer waits for the last Packet reply: with busyUntilMs_ at 1500, a request at 1000 and
  // answerMs 20, it goes out at 1520. Text answers wait too but do not move the mark.
  uint64_t at = std::max(atMs, busyUntilMs_) + exchange_.Settings().answerMs + faults.replyDelayMs;
  if (packet) busyUntilMs_ = at;
  if (faults.garbageBytes > 0) {
    std::vector<uint8_t> noise(static_cast<size_t>(faults.garbageBytes));
    for (auto& b : noise) b = NoiseByte();
    // The noise is sent once, at the same time as the answer and ahead of it.
    faults.garbageBytes = 0;
    log.Add(at, Source::Note, "noise on the line", noise);
    sink_.Send(noise.data(), noise.size(), at);
  }
  log.Add(at, Source::Exchange, what + note, packet ? bytes : std::vector<uint8_t>());
  sink_.Send(bytes.data(), bytes.size(), at);
}

void Session::Reset(uint64_t atMs, const char* why) {
  if (phase_ == Phase::Diag) exchange_.LeaveDiag(atMs);
  if (phase_ != Phase::Idle) exchange_.Log().Add(atMs, Source::Note, std::string("session ended: ") + why);
  SetLoggedIn(false);
  phase_ = Phase::Idle;
  xonXoff_ = true;
  // An XOFF from the lost connection would otherwise go on holding back the output of the next
  // one.
  sink_.HoldOutput(false, atMs);
  line_.clear();
  lineOverflow_ = false;
  lineEndDeadline_.reset();
  frames_.Clear();
  lastLineCrLf_ = PortSettingCrLf();
}

void Session::CallConnected(uint64_t atMs) { Greet(atMs + exchange_.Settings().bannerDelayMs); }

}  // namespace velx::sim
