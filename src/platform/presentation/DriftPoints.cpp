/*
 * Turns the boat's movement per physics step into drift points. OnPhysicsStep gathers them in
 * current_, and EndDrift, called after enough calm or from outside, moves them into total_. Until
 * then medal() does not count the running drift.
 */
#include "platform/presentation/DriftPoints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace platform {

using namespace engine;

DriftPoints::Medal DriftPoints::Rank(int points, int gold, int silver, int bronze) {
    // Tested from the top down with inclusive limits: 5000 points against 10000, 5000 and 1000 is
    // Silver.
    if (points >= gold) return Medal::Gold;
    if (points >= silver) return Medal::Silver;
    if (points >= bronze) return Medal::Bronze;
    return Medal::None;
}

void DriftPoints::OnFirstActive() {
    last_ = transform()->position();
    hasLast_ = true;
}

void DriftPoints::EndDrift() {
    if (drifting_) {
        total_ += current_;
        best_ = std::max(best_, current_);
        longest_ = std::max(longest_, driftTime_);
    }
    drifting_ = false;
    current_ = 0.f;
    driftTime_ = 0.f;
    calm_ = 0.f;
    multiplier_ = 1;
}

void DriftPoints::OnPhysicsStep() {
    const float dt = Time::fixedDeltaTime();
    const Vector3 pos = transform()->position();
    // A speed needs an earlier position and a positive step, so otherwise only the position is
    // stored.
    if (!hasLast_ || dt <= 0.f) {
        last_ = pos;
        hasLast_ = true;
        return;
    }
    Vector3 v = (pos - last_) / dt;
    last_ = pos;
    v.y = 0.f;
    sideways_ = std::fabs(glm::dot(v, transform()->right()));
    const bool sliding = glm::length(v) > minSpeed && sideways_ > driftThreshold;
    if (sliding) {
        drifting_ = true;
        calm_ = 0.f;
        driftTime_ += dt;
        // With the default 2 s interval, 4.5 s of sliding gives 1 + 2 = 3; from 8 s on the cap of
        // 5 holds.
        multiplier_ = std::min(maxMultiplier, 1 + static_cast<int>(driftTime_ / multiplierInterval));
        current_ += sideways_ * pointsPerMetre * static_cast<float>(multiplier_) * dt;
    } else if (drifting_) {
        calm_ += dt;
        if (calm_ >= endDelay) EndDrift();
    }
}

}  // namespace platform
