/*
 * Simulates the telephone exchange's side of the programming link: it holds the system data, a
 * clock and the memory of two units, and answers request packets about them. HandlePacket is the
 * way in: it brings the units up to the present time, checks the frame and passes it to the block,
 * clock or memory handler, which ends in Accept or Refuse. The installed units are kept both in
 * settings_ and as a word in the system data, and SetUnits changes the two together. The system
 * data can also be loaded from and saved to a file, where its blocks follow a comment and the unit
 * word.
 */
#include "exchange.h"

#include <cstdio>
#include <ctime>

#include "factory_data.h"
#include "frame.h"
#include "model/codecs.h"
#include "model/value_formats.h"

namespace velx::sim {

namespace {

constexpr size_t FileCommentBytes = 30;
// The 2 is the unit configuration word between the comment and the blocks.
constexpr size_t DataFileBytes = FileCommentBytes + 2 + BlockAreaBytes;
// 126 words give 3 + 252 = 255, the most a byte holds; 127 would need 257.
constexpr int MaxReplyWords = 126;  // 3 + 2n must fit the length byte

struct RequestShape {
  const char* name;
  uint8_t length;  // the fixed L, or the smallest L of a request that carries words
  bool words;      // L = length + 2 (n - 1): n words follow the header
};

// Indexed by the type byte of the request, so the order of the entries must not change. Its size
// is also the limit HandlePacket sets for the type.
inline constexpr RequestShape RequestShapes[12] = {
    {"write block", 8, true},       {"read block", 7, false},       {"set clock", 10, false},
    {"read clock", 2, false},       {"write memory Self", 8, true}, {"read memory Self", 7, false},
    {"write memory Mate", 8, true}, {"read memory Mate", 7, false}, {"read version", 3, false},
    {"read master", 2, false},      {"data changed", 2, false},     {"end programming", 2, false},
};

bool LengthFits(const RequestShape& shape, uint8_t length) {
  if (!shape.words) return length == shape.length;
  // For a block write, length 8 carries one word and 10 carries two; 9 would leave half a word and
  // does not fit.
  return length >= shape.length && (length - shape.length) % 2 == 0;
}

// Packets carry words with the high byte first: 12 34 is 0x1234. The caller must make sure that at
// + 1 is inside the span.
uint16_t Word16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void PutWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word >> 8));
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
}

std::string Format(const char* format, auto... args) {
  // Longer text is cut to 159 characters. The arguments go to a C format, so strings must be
  // passed with c_str().
  char text[160];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

ClockFields StartTime(const ExchangeSettings& settings) {
  return settings.clockStart ? *settings.clockStart : ClockFieldsFromTime(std::time(nullptr));
}

}  // namespace

// The clock and the unit memories read settings_, not the parameter, which has been moved from.
// For this, settings_ must be declared before clock_ in the class.
Exchange::Exchange(ExchangeSettings settings)
    : settings_(std::move(settings)), data_(std::make_unique<SystemDataImage>()), clock_(StartTime(settings_)) {
  for (int unit = 0; unit < 2; ++unit) {
    memory_[unit] = std::make_unique<UnitMemory>(unit, StartTime(settings_), settings_.tableAddresses);
    memory_[unit]->KeepStill(!settings_.liveTables);
  }
  BuildFactoryData(*data_, settings_);
  // Set after the factory data so that the word agrees with settings_.units whatever was filled in
  // before.
  data_->UnitConfiguration = UnitConfigurationWord();
}

// Expects the id of an existing block; the negative index FindBlock gives for others is not
// examined here.
std::span<uint16_t> Exchange::Block(unsigned blockId) { return BlockWords(*data_, FindBlock(blockId)); }

bool Exchange::LoadDataFile(const std::string& path, std::string* reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *reason = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes(DataFileBytes);
  size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  // Checked before any block is touched, so a file that is too short leaves the present data as it
  // was.
  if (got != DataFileBytes) {
    *reason = Format("%s holds %zu bytes; a system data file has %zu", path.c_str(), got, DataFileBytes);
    return false;
  }
  // The file stores this word with the low byte first, unlike the words in packets.
  int16_t units = static_cast<int16_t>(bytes[FileCommentBytes] | bytes[FileCommentBytes + 1] << 8);
  size_t at = FileCommentBytes + 2;
  for (int i = 0; i < BlockCount; ++i) {
    // The blocks lie one after another in the order of BlockTable, and each call returns how far
    // to move on.
    at += BlockFromBytes(*data_, i, std::span(bytes).subspan(at, BlockTable[i].Size));
  }
  // Goes through SetUnits because UnitPresent and SelfUnit look at settings_, not at the loaded
  // word. An unlisted value leaves the units as they were set.
  if (units == MasterUnitOnly) SetUnits(Units::MasterOnly);
  if (units == SlaveUnitOnly) SetUnits(Units::SlaveOnly);
  if (units == BothUnits) SetUnits(Units::Both);
  return true;
}

bool Exchange::SaveDataFile(const std::string& path, std::string* reason) {
  // Filled with spaces so that the 20 characters of the comment are padded to 30; the copy below
  // leaves out the terminating zero.
  std::vector<uint8_t> bytes(DataFileBytes, ' ');
  static constexpr char Comment[] = "VELX-SIM SYSTEM DATA";
  std::copy(Comment, Comment + sizeof Comment - 1, bytes.begin());
  int16_t units = UnitConfigurationWord();
  bytes[FileCommentBytes] = static_cast<uint8_t>(units & 0xFF);
  bytes[FileCommentBytes + 1] = static_cast<uint8_t>((units >> 8) & 0xFF);
  size_t at = FileCommentBytes + 2;
  for (int i = 0; i < BlockCount; ++i) at += BlockToBytes(*data_, i, std::span(bytes).subspan(at, BlockTable[i].Size));
  // Written beside the target so that the rename stays within one directory.
  std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only on closing, so an error there counts as a failed write
  // too.
  if (file && std::fclose(file) != 0) written = false;
  // Written whole or not at all: an old file is replaced only by a complete one.
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    *reason = "cannot write " + path;
    return false;
  }
  return true;
}

std::string Exchange::LoginPassword() const {
  char text[16];
  // The password in the system data comes first, so one written by a block request takes effect at
  // the next call. The one in the settings serves only when the data holds no digits.
  int count = FormatCountedDigits(text, 7, ItemWords(*data_, 0x14, 0).first(2));
  text[count] = 0;
  return count > 0 ? std::string(text) : settings_.password;
}

void Exchange::SetPassword(const std::string& digits) {
  // Stored in both places, so LoginPassword does not fall back on an older password.
  settings_.password = digits;
  ParseCountedDigits(digits.c_str(), ItemWords(*data_, 0x14, 0).first(2));
}

void Exchange::SetUnits(Units units) {
  settings_.units = units;
  data_->UnitConfiguration = UnitConfigurationWord();
}

bool Exchange::UnitPresent(int unit) const {
  switch (settings_.units) {
    case Units::Both: return unit == 0 || unit == 1;
    case Units::MasterOnly: return unit == 0;
    case Units::SlaveOnly: return unit == 1;
  }
  return false;
}

// The unit at this end of the link. connectedUnit matters only when both are installed, and a
// value other than 1 then means unit 0. MemoryRequest takes the mate as 1 minus this.
int Exchange::SelfUnit() const {
  if (settings_.units == Units::MasterOnly) return 0;
  if (settings_.units == Units::SlaveOnly) return 1;
  return settings_.connectedUnit == 1 ? 1 : 0;
}

int16_t Exchange::UnitConfigurationWord() const {
  switch (settings_.units) {
    case Units::Both: return BothUnits;
    case Units::MasterOnly: return MasterUnitOnly;
    case Units::SlaveOnly: return SlaveUnitOnly;
  }
  return NoUnit;
}

// Brings the installed units up to nowMs. HandlePacket calls it first, so a request sees memory as
// of its own arrival; the last argument tells the units whether the exchange is out of test mode.
void Exchange::Touch(uint64_t nowMs) {
  for (int unit = 0; unit < 2; ++unit)
    if (UnitPresent(unit)) memory_[unit]->Advance(nowMs, clock_, !diag_);
}

void Exchange::NoteModemCall(bool up) {
  // Both units are told, installed or not.
  for (auto& memory : memory_) memory->SetModemLineBusy(up, FloatingPortCodes[6]);
}

// The reply carries the refused status and the code as its only payload byte. The benchmark finds
// refusals by the word "refused" in the log, so the wording matters.
PacketAnswer Exchange::Refuse(uint8_t type, uint8_t code, std::string request, std::string why) {
  PacketAnswer answer;
  uint8_t payload[1] = {code};
  answer.bytes = MakeReply(type, StatusRefused, payload);
  answer.request = std::move(request);
  answer.answer = Format("refused, code %u (%s)", code, why.c_str());
  return answer;
}

PacketAnswer Exchange::Accept(uint8_t type, std::span<const uint8_t> payload, std::string request, std::string answer) {
  PacketAnswer result;
  result.bytes = MakeReply(type, 0, payload);
  result.request = std::move(request);
  result.answer = answer.empty() ? std::string("accepted") : "accepted, " + answer;
  return result;
}

PacketAnswer Exchange::HandlePacket(std::span<const uint8_t> frame, uint64_t nowMs) {
  Touch(nowMs);
  UnitMemory& self = Memory(SelfUnit());
  self.Count(NprTotal);
  // Read before the checksum is tested, so that even a damaged request gets a reply with a type;
  // 0xFF stands in when the frame is too short to have one.
  uint8_t type = frame.size() > 1 ? frame[1] : 0xFF;
  std::string unknown = Format("Packet of %zu bytes", frame.size());
  if (!FrameSumGood(frame)) {
    self.Count(NprChecksumError);
    return Refuse(type, RefuseChecksum, unknown, "checksum wrong");
  }
  // The type must be in range before it can index RequestShapes below.
  if (frame[0] < 2 || type >= std::size(RequestShapes)) {
    self.Count(NprBadFcs);
    return Refuse(type, frame[0] < 2 ? RefuseLength : RefuseType, unknown, "no such request");
  }
  const RequestShape& shape = RequestShapes[type];
  std::string name = Format("%u %s", type, shape.name);
  if (!LengthFits(shape, frame[0])) {
    self.Count(NprBadFcs);
    return Refuse(type, RefuseLength, name, Format("length %u does not fit the request", frame[0]));
  }
  self.Count(NprGoodFcs);
  // Comes after the checks of form, so only well-formed requests use up the count. A negative
  // refuseType matches any type.
  if (faults_.refuseRequests > 0 && (faults_.refuseType < 0 || faults_.refuseType == type)) {
    --faults_.refuseRequests;
    return Refuse(type, faults_.refuseCode, name, "fault injected");
  }
  // The handlers read their fields at fixed places and do not check the length again; they depend
  // on the check above.
  switch (type) {
    case 0:
    case 1: return BlockRequest(frame);
    case 2:
    case 3: return ClockRequest(frame, nowMs);
    case 4:
    case 5:
    case 6:
    case 7: return MemoryRequest(frame);
    case 8: {
      uint8_t unit = frame[2];
      name = Format("8 read version, unit %u", unit);
      if (unit > 1) return Refuse(type, RefuseValue, name, "no such unit");
      if (!UnitPresent(unit)) return Refuse(type, RefuseAbsent, name, "unit not installed");
      std::string text = settings_.versions[unit];
      // Pads a short version text and cuts a long one, as the reply holds exactly 16 characters.
      text.resize(16, ' ');
      return Accept(type, std::span(reinterpret_cast<const uint8_t*>(text.data()), 16), name, "\"" + text + "\"");
    }
    case 9: {
      uint8_t payload[1] = {static_cast<uint8_t>(SelfUnit() == 0 ? 0 : 1)};
      return Accept(type, payload, name, payload[0] ? "Mate is the master" : "Self is the master");
    }
    case 10: {
      PacketAnswer answer;
      // The one request that gets no reply packet; the texts are still filled in.
      answer.reply = false;
      answer.request = name;
      answer.answer = "not answered";
      return answer;
    }
    default: {
      // Only type 11 gets here, since larger types were refused above. The flag tells the caller
      // that programming is over.
      PacketAnswer answer = Accept(type, {}, name, "");
      answer.endProgramming = true;
      return answer;
    }
  }
}

PacketAnswer Exchange::BlockRequest(std::span<const uint8_t> frame) {
  const uint8_t type = frame[1];
  const bool write = type == 0;
  const uint8_t blockId = frame[2];
  const int item = Word16(frame, 3);
  const int offset = frame[5];
  // A write has no count field: six bytes of the length are not data, so length 12 means three
  // words. A read names its count, which can be anything from 0 to 255 and is checked below.
  const int count = write ? (frame[0] - 6) / 2 : frame[6];
  std::string name =
      Format("%u %s %02X, item %d, offset %d, %d words", type, RequestShapes[type].name, blockId, item, offset, count);
  const int index = FindBlock(blockId);
  if (index < 0) return Refuse(type, RefuseBlock, name, "no such block");
  const BlockDescriptor& block = BlockTable[index];
  if (count < 1 || count > MaxReplyWords) {
    if (write) Memory(SelfUnit()).CountDbError(index);
    return Refuse(type, RefuseLength, name, "word count");
  }
  const int items = ItemsOf(block);
  // With 10 words an item, item 2 and offset 3 start at word 23, and 5 words end before 28. A
  // request may run on into later items as long as it stays inside the block.
  const long start = long(item) * block.WordsPerItem + offset;
  const long end = start + count;
  if (item >= items || end > long(items) * block.WordsPerItem) {
    if (write) Memory(SelfUnit()).CountDbError(index);
    return Refuse(type, RefuseBlock, name, "items outside the block");
  }
  if (block.Split > 0) {
    int firstUnit = UnitOfItem(block, item);
    // end is one past the last word, hence the - 1: words 23 to 29 end at 30, and 30 / 10 would
    // name item 3 instead of 2. Both ends are checked because a range can cross from one unit's
    // items to the other's.
    int lastUnit = UnitOfItem(block, static_cast<int>((end - 1) / block.WordsPerItem));
    if (!UnitPresent(firstUnit) || !UnitPresent(lastUnit))
      return Refuse(type, RefuseAbsent, name, "items of a unit not installed");
  }
  // A view into the system data, not a copy, so the assignments below store the words.
  auto words = BlockWords(*data_, index).subspan(start, count);
  if (write) {
    // Answers as if the write had worked but stores nothing. Only writes that passed all the
    // checks use up this count.
    if (faults_.forgetWrites > 0) {
      --faults_.forgetWrites;
      return Accept(type, {}, name, "fault injected: not kept");
    }
    for (int i = 0; i < count; ++i) words[i] = Word16(frame, 6 + 2 * i);
    return Accept(type, {}, name, "");
  }
  std::vector<uint8_t> payload;
  payload.reserve(2 * count);
  for (uint16_t w : words) PutWord(payload, w);
  return Accept(type, payload, name, Format("%d words", count));
}

PacketAnswer Exchange::ClockRequest(std::span<const uint8_t> frame, uint64_t nowMs) {
  const uint8_t type = frame[1];
  auto text = [](const ClockFields& f) {
    static constexpr const char* Days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return Format("%02u-%02u-%02u %s %02u:%02u:%02u %s", f.year, f.month, f.day,
                  f.dayOfWeek < 7 ? Days[f.dayOfWeek] : "???", f.hour, f.minute, f.second, f.pm ? "PM" : "AM");
  };
  if (type == 3) {
    ClockFields f = clock_.Read(nowMs);
    uint8_t payload[8] = {f.year, f.month, f.day, f.dayOfWeek, f.hour, f.minute, f.second, f.pm};
    return Accept(type, payload, "3 read clock", text(f));
  }
  // The same eight fields in the same order as in the reply to a clock read.
  ClockFields f{frame[2], frame[3], frame[4], frame[5], frame[6], frame[7], frame[8], frame[9]};
  std::string name = "2 set clock " + text(f);
  if (!ClockFieldsValid(f)) return Refuse(type, RefuseValue, name, "not a valid time");
  clock_.Set(f, nowMs);
  return Accept(type, {}, name, "");
}

PacketAnswer Exchange::MemoryRequest(std::span<const uint8_t> frame) {
  const uint8_t type = frame[1];
  const bool write = type == 4 || type == 6;
  const bool mate = type == 6 || type == 7;
  // Four bytes, high word first: 00 12 34 56 is address 0x123456.
  const uint32_t address = uint32_t(Word16(frame, 2)) << 16 | Word16(frame, 4);
  const int count = write ? (frame[0] - 6) / 2 : frame[6];
  std::string name = Format("%u %s %06X, %d words", type, RequestShapes[type].name, address, count);
  const int unit = mate ? 1 - SelfUnit() : SelfUnit();
  // Refused before the address is examined; with one unit installed, each request to the mate ends
  // here.
  if (!UnitPresent(unit)) return Refuse(type, RefuseAbsent, name, "no mate system");
  // A 68000 faults on an odd word address.
  if (address >= AddressSpaceEnd || address % 2) return Refuse(type, RefuseAddress, name, "address error");
  if (count < 1 || count > MaxReplyWords) return Refuse(type, RefuseLength, name, "word count");
  UnitMemory& memory = Memory(unit);
  if (write) {
    // Addresses count bytes, so three words at 0x1000 go to 0x1000, 0x1002 and 0x1004.
    for (int i = 0; i < count; ++i) memory.Write(address + 2u * i, Word16(frame, 6 + 2 * i));
    return Accept(type, {}, name, "");
  }
  std::vector<uint8_t> payload;
  payload.reserve(2 * count);
  for (int i = 0; i < count; ++i) PutWord(payload, memory.Read(address + 2u * i));
  return Accept(type, payload, name, Format("%d words", count));
}

}  // namespace velx::sim
