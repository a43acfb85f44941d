#pragma once
// The AI driver's settings on the race's boats, where they differ from the
// driver's construction defaults: the rays sit at the middle of the hull so
// that they meet the other boats' hulls, the steering is firm enough for the
// hull's turn rate to hold the courses' tightest bends at race speed, and
// caution sets in at a smaller bend ahead, so that the fastest boats slow
// before a ramp that launches them into a bend.
// The boat templates apply these; tests use them to drive like the race.
#include "game/ai/OpponentControl.h"

namespace game {

struct AiBoatTuning {
    static constexpr float sensorHeight = 0.45f;      // m above the boat's origin
    static constexpr float steerSensitivity = 0.04f;  // steer per degree of target angle
    static constexpr float cautionAngle = 20.f;       // degrees of bend ahead for full caution

    static void Apply(OpponentControl& ai) {
        ai.sensorHeight = sensorHeight;
        ai.steerSensitivity = steerSensitivity;
        ai.cautionAngle = cautionAngle;
    }
};

}  // namespace game
