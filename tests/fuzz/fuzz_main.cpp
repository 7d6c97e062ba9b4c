// The libFuzzer entry of one fuzz_<name> program; empty in test_fuzz.
#ifdef VELX_FUZZ_TARGET
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const velx::fuzz::Target* target = [] {
    for (const velx::fuzz::Target& t : velx::fuzz::Targets)
      if (std::strcmp(t.name, VELX_FUZZ_TARGET) == 0) return &t;
    std::abort();
  }();
  return target->run(data, size);
}
#endif
