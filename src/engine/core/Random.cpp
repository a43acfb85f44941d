/*
 * Keeps two separate generators, one for the simulation and one for cosmetic choices, and maps
 * their raw 64-bit output to ranges by hand. InitState reseeds both from one seed, so a run can be
 * repeated.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(0x7469646572756eULL);
    return gen;
}
std::mt19937_64& Cosmetic() {
    static std::mt19937_64 gen(0x7469646572756eULL ^ 0x9E3779B97F4A7C15ULL);
    return gen;
}

// Unbiased draw in [lo, hi) without std::uniform_int_distribution, whose
// output differs between standard libraries.
int Draw(std::mt19937_64& gen, int lo, int hi) {
    // An empty range returns before drawing, which avoids a modulo by zero and leaves the sequence
    // where it was.
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // A multiple of span; draws at or above it are repeated so that every remainder is equally
    // likely. For span 10 the top six values are redrawn.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = gen();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().seed(seed);
    Cosmetic().seed(seed ^ 0x9E3779B97F4A7C15ULL);
}

int Random::Range(int lo, int hi) { return Draw(Gen(), lo, hi); }

int Random::CosmeticRange(int lo, int hi) { return Draw(Cosmetic(), lo, hi); }

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives both ends inclusive.
    const uint64_t r = Gen()() >> 40;
    return static_cast<float>(r) / 16777215.f;
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
