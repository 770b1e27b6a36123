/*
 * Produces repeatable numbers from four 32-bit state words. SplitMix spreads a seed over the
 * words, NextUInt steps them, and InRange and Unit map a raw draw to an integer range or to 0..1.
 * Random forwards to one process-wide stream, while a RandomStream holds its own state, so drawing
 * from one does not move the other.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// k must lie in 1..31, because 0 would shift right by the full 32 bits, which is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t SplitMix(uint64_t& x) {
    // x advances through the reference, so successive calls mix a new value and fill the state
    // with different words.
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
// The game's shared stream and the seed it was given; the fixed start state stands until then.
struct Shared {
    RandomStream stream =
        RandomStream::FromState(0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x1234567u);
    uint32_t seed = 0;
};
Shared& Gen() {
    static Shared g;
    return g;
}
// min + a draw over [0, max - min), by multiply-shift: unbiased enough for play and cheap.
int InRange(uint32_t draw, int min, int max) {
    if (max <= min) return min;
    // Widening before the subtraction keeps a span such as INT_MIN to INT_MAX from overflowing.
    // Draw 0x80000000 with min 10 and max 20 then gives (2^31 * 10) >> 32 = 5, so 15.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(draw) * span) >> 32));
}
// 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
float Unit(uint32_t draw) {
    return static_cast<float>(draw >> 8) / 16777215.0f;
}
}  // namespace

RandomStream::RandomStream(uint32_t seed) {
    uint64_t x = seed;
    for (uint32_t& w : s_) w = SplitMix(x);
    // From an all-zero state the xor and shift steps could only produce zeros, so one bit is set.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

RandomStream RandomStream::FromState(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    RandomStream r(0);
    r.s_[0] = a;
    r.s_[1] = b;
    r.s_[2] = c;
    r.s_[3] = d;
    if ((a | b | c | d) == 0) r.s_[0] = 1;
    return r;
}

uint32_t RandomStream::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below. The steps depend on each other's results, so reordering
    // them changes the numbers a seed gives.
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomStream::Range(int min, int max) {
    // An empty range takes no draw, so the stream stays where it was.
    return max <= min ? min : InRange(NextUInt(), min, max);
}

float RandomStream::value() {
    return Unit(NextUInt());
}

void Random::InitState(uint32_t seed) {
    Gen().stream = RandomStream(seed);
    Gen().seed = seed;
}

uint32_t Random::seed() {
    return Gen().seed;
}

uint32_t Random::NextUInt() {
    return Gen().stream.NextUInt();
}

int Random::Range(int min, int max) {
    return max <= min ? min : InRange(NextUInt(), min, max);
}

float Random::value() {
    return Unit(NextUInt());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
