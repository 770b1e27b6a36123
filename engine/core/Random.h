#pragma once
// Seedable random numbers (xoshiro128**), identical on every machine for a given seed.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    // Integer range: min inclusive, max exclusive (max <= min gives min).
    static int Range(int min, int max);
    // Float range: both ends inclusive.
    static float Range(float min, float max);
    // A float in [0, 1], both ends inclusive.
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
