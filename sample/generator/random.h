#pragma once
// A small deterministic random source. The standard distributions differ
// between library versions, so the generator draws its numbers itself: the
// same arguments give the same bytes on every machine.

#include <cstdint>
#include <string_view>

namespace datagen {

// SplitMix64: one multiply-xorshift step, good enough for sample data.
inline std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

inline std::uint64_t HashName(std::string_view name) {
  std::uint64_t h = 0xCBF29CE484222325ULL;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ULL;
  return h;
}

class Random {
 public:
  explicit Random(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t next() { return Mix(m_state++); }
  // Uniform in [0, n); n > 0.
  std::uint32_t below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32);
  }
  // In [0, n), small values far more likely: for "top" lists that have a top.
  std::uint32_t skewed(std::uint32_t n) {
    const double u = static_cast<double>(next() >> 11) / 9007199254740992.0;
    return static_cast<std::uint32_t>(u * u * n) % n;
  }
  bool chance(std::uint32_t percent) { return below(100) < percent; }

 private:
  std::uint64_t m_state;
};

}  // namespace datagen
