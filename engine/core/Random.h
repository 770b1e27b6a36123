#pragma once
// Seedable random numbers (xoshiro128**), identical on every machine for a given seed.
#include <cstdint>

namespace engine {

// One stream of numbers of its own (xoshiro128**), for parts that must not move the game's
// shared stream (sound lines, label jitter) yet repeat with the run's seed.
class RandomStream {
  public:
    explicit RandomStream(uint32_t seed);
    // A stream from its four state words as they stand (not all zero).
    static RandomStream FromState(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    uint32_t NextUInt();
    // min inclusive, max exclusive (max <= min gives min).
    int Range(int min, int max);
    // A float in [0, 1], both ends inclusive.
    float value();

  private:
    uint32_t s_[4];
};

class Random {
  public:
    static void InitState(uint32_t seed);
    // The seed of the last InitState (0 before any).
    static uint32_t seed();
    // Integer range: min inclusive, max exclusive (max <= min gives min).
    static int Range(int min, int max);
    // Float range: both ends inclusive.
    static float Range(float min, float max);
    // A float in [0, 1], both ends inclusive.
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
