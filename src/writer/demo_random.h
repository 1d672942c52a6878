#pragma once

#include <cstddef>
#include <cstdint>

namespace quorrel {

// A small, fast generator whose sequence is the same on every platform, so a
// seed always gives the same demo database (the standard distributions are
// not fixed across library versions). Every draw moves the sequence on, so a
// draw whose result is dropped changes every file after it.
class DemoRandom {
 public:
  explicit DemoRandom(uint64_t seed) {
    for (uint64_t& s : state_) s = SplitMix(seed);
  }

  [[nodiscard]] uint64_t Next() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }

  // 0 .. n-1 (n > 0).
  [[nodiscard]] uint32_t Below(uint32_t n) {
    return static_cast<uint32_t>(((Next() >> 32) * n) >> 32);
  }
  // lo .. hi inclusive.
  [[nodiscard]] int Range(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo + 1)));
  }
  // True with probability `percent` / 100.
  [[nodiscard]] bool Percent(double percent) { return Unit() * 100.0 < percent; }
  // A number in [0, 1).
  [[nodiscard]] double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Roughly normal around 0 with spread 1 (sum of uniforms).
  [[nodiscard]] double Bell() { return (Unit() + Unit() + Unit() + Unit() - 2.0) * 1.7320508; }

  template <typename T, std::size_t N>
  [[nodiscard]] const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<uint32_t>(N))];
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_[4];
};

}  // namespace quorrel
