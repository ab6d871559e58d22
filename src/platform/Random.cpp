/*
 * Keeps one generator state for the whole program and derives the integer and real draws from
 * NextU32, so they all consume the same sequence. The state has no lock, and repeatable runs need
 * the same seed and the same order of draws.
 */
#include "platform/Random.h"

#include <chrono>

namespace {
struct State {
  uint32_t s[4];
};
uint32_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
State Seeded(uint64_t seed) {
  State st{};
  for (uint32_t& w : st.s) w = SplitMix(seed);
  // The generator can never leave an all-zero state and would return 0 forever.
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
  return st;
}
State& Gen() {
  static State st = Seeded(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return st;
}
// k must be 1 to 31, since shifting by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint32_t seed) { Gen() = Seeded(seed); }

uint32_t Random::NextU32() {
  uint32_t* s = Gen().s;
  // The result comes from the state before it advances; the steps below use words already updated,
  // so their order matters.
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  // No number is drawn here, so the sequence doesn't advance.
  if (max <= min) return min;
  // Widened first because the difference can overflow an int. With a span of 6, a draw of
  // 0x80000000 gives 3.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift maps a 32-bit draw onto the span without modulo bias worth noticing.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::value() {
  // 24-bit draw over [0, 2^24] inclusive, so both ends can come out.
  uint32_t r = NextU32() % ((1u << 24) + 1u);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }
