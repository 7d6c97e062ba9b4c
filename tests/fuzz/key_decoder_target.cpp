// Any bytes a terminal may send, at any pace: the key decoder turns them into
// KeyCodes and never keeps a byte waiting past its time.
#include <string>

#include "fuzz/fuzz_rig.h"
#include "fuzz/fuzz_targets.h"
#include "platform/key_decoder.h"

namespace velx::fuzz {

int KeyDecoding(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  KeyDecoder decoder;
  // Sequences as a terminal description names them; some from the input.
  decoder.AddSequence("\x1bOP", 0x3B00);
  decoder.AddSequence("\x1b[15~", 0x3F00);
  decoder.AddSequence("\x1b[1;2P", 0x5400);
  decoder.AddSequence("\x1b[1;3P", 0x6800);
  const uint8_t own = in.Byte() % 4;
  for (int i = 0; i < own; ++i) {
    std::string sequence = "\x1b" + in.Text(6);
    decoder.AddSequence(sequence, static_cast<KeyCode>(in.Byte() << 8 | in.Byte()));
  }

  uint64_t now = 0;
  while (!in.Empty()) {
    // A pause of 0..127 ms, then a burst of bytes as one read brings them.
    now += in.Byte() & 0x7F;
    std::span<const uint8_t> burst = in.Chunk();
    decoder.Feed(reinterpret_cast<const char*>(burst.data()), burst.size(), now);
    decoder.Decode(now);
    while (decoder.HasKey()) Require(decoder.TakeKey() != 0, "a key taken is a key");
  }
  // Woken at each deadline, as the console's wait does, the decoder decides
  // at least one byte each time: nothing waits for ever.
  for (size_t wakes = 0; decoder.DeadlineMs() != NoDeadline; ++wakes) {
    Require(wakes <= size, "every byte is decided once its time is up");
    now = decoder.DeadlineMs();
    decoder.Decode(now);
    while (decoder.HasKey()) Require(decoder.TakeKey() != 0, "a key taken is a key");
  }
  return 0;
}

}  // namespace velx::fuzz
