// Uniform draws by rejection: values from the top, incomplete run of n are drawn again.
#include "platform/random_source.h"

namespace himur {

uint16_t RandomSource::Below(uint16_t n) {
  if (n == 0) return 0;
  // The largest multiple of n that fits in 2^32; draws at or above it would favour low values.
  constexpr uint64_t kRange = uint64_t{1} << 32;
  const uint64_t limit = kRange - kRange % n;
  uint64_t draw = 0;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<uint16_t>(draw % n);
}

}  // namespace himur
