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

}  // namespace engine
