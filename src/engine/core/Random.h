#pragma once
// One seedable random generator for the whole game. Integer ranges exclude
// the upper bound, float ranges include it.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // uniform in [0, 1]
    // A second sequence, seeded by InitState as well, for choices that only
    // change how things look or sound: drawing from it leaves the main
    // sequence, and so the simulation, as it was.
    static int CosmeticRange(int minInclusive, int maxExclusive);  // min when max <= min
};

// A small generator apart from the one above, for things made from fixed
// seeds of their own (shapes, sounds, particles): xorshift32, the same on
// every machine. Advances `state` (never 0) and returns it.
inline uint32_t XorShift32(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
// The next 24 bits of `state` as a float in [0, 1], both ends included.
inline float XorShift32Unit(uint32_t& state) {
    return static_cast<float>(XorShift32(state) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

}  // namespace engine
