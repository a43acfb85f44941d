/*
 * Scales a boat's handling figures to bars from 0 to 1 by dividing each by the highest value among
 * the player boats.
 */
#include "game/menu/BoatStatBars.h"

#include <algorithm>

#include "platform/vehicle/BoatHandling.h"

namespace game {

namespace {

// Turning and grip weigh the same: each as a share of the best of the nine.
struct Raw {
    float speed, acceleration, yaw, grip;
};

Raw RawOf(int boat) {
    const platform::BoatHandling& h = platform::HandlingOf(boat);
    return {h.maxSpeed, h.acceleration, h.yawRate, h.grip};
}

Raw Best() {
    Raw best{0.f, 0.f, 0.f, 0.f};
    for (int b = 1; b <= platform::kPlayerBoatCount; ++b) {
        const Raw r = RawOf(b);
        best = {std::max(best.speed, r.speed), std::max(best.acceleration, r.acceleration), std::max(best.yaw, r.yaw),
                std::max(best.grip, r.grip)};
    }
    return best;
}

// A best of 0 gives an empty bar instead of a division by zero.
float Share(float value, float best) { return best > 0.f ? std::clamp(value / best, 0.f, 1.f) : 0.f; }

}  // namespace

BoatStatBars StatBarsOf(int boat) {
    if (boat < 1 || boat > platform::kPlayerBoatCount) return {};
    // Worked out on the first valid call and kept, so later changes to the table would not move
    // the scale.
    static const Raw best = Best();
    const Raw r = RawOf(boat);
    // With yaw at 0.8 of the best and grip at 0.6, handling is 0.7.
    return {Share(r.speed, best.speed), Share(r.acceleration, best.acceleration),
            0.5f * (Share(r.yaw, best.yaw) + Share(r.grip, best.grip))};
}

}  // namespace game
