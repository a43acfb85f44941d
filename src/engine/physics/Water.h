#pragma once
// The water surface every drive component floats on: a level with an
// optional gentle swell, a fixed function of position and game time, so runs
// repeat exactly.
#include "engine/core/Math.h"

namespace engine {

class Water {
public:
    struct Settings {
        float level = 0.f;         // still-water height
        float swellHeight = 0.f;   // crest above the level (0 = flat water)
        float swellLength = 40.f;  // metres between crests
        float swellPeriod = 6.f;   // seconds between crests passing a point
    };
    static const Settings& settings();
    static void Configure(const Settings& s);
    static void Reset();  // flat water at height 0

    // Surface height at (x, z) now (game time) or at a given time.
    static float HeightAt(float x, float z);
    static float HeightAt(float x, float z, float time);
    // Surface normal at (x, z) now.
    static Vector3 NormalAt(float x, float z);
};

}  // namespace engine
