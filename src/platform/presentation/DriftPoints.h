#pragma once
// Drift scoring on a boat. Each physics step the boat's velocity (measured
// from its movement) is split into forward and sideways parts; while the boat
// moves faster than `minSpeed` and slides sideways faster than
// `driftThreshold`, it drifts: the drift's points grow by sideways speed ×
// `pointsPerMetre` × the multiplier per second, and the multiplier rises by
// one every `multiplierInterval` seconds of the same drift (up to
// `maxMultiplier`). A drift ends after `endDelay` seconds without sliding;
// its points are then banked into the total. The total ranks against the
// gold, silver and bronze thresholds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace platform {

class DriftPoints : public engine::Component {
public:
    enum class Medal { None, Bronze, Silver, Gold };

    float driftThreshold = 2.f;  // m/s sideways
    float minSpeed = 5.f;        // m/s
    float pointsPerMetre = 10.f;
    float multiplierInterval = 2.f;
    int maxMultiplier = 5;
    float endDelay = 0.3f;
    int goldDriftPoints = 10000, silverDriftPoints = 5000, bronzeDriftPoints = 1000;

    bool drifting() const { return drifting_; }
    int totalDriftPoints() const { return static_cast<int>(total_); }
    int currentDriftPoints() const { return static_cast<int>(current_); }
    int multiplier() const { return multiplier_; }
    int bestDriftPoints() const { return static_cast<int>(best_); }
    float longestDrift() const { return longest_; }
    float sidewaysSpeed() const { return sideways_; }
    // "Drifting" while drifting, else empty.
    std::string status() const { return drifting_ ? "Drifting" : ""; }

    static Medal Rank(int points, int gold, int silver, int bronze);
    Medal medal() const { return Rank(totalDriftPoints(), goldDriftPoints, silverDriftPoints, bronzeDriftPoints); }
    // Banks the drift in progress (the run is over).
    void EndDrift();

    void OnFirstActive() override;
    void OnPhysicsStep() override;

private:
    bool drifting_ = false;
    float current_ = 0.f, total_ = 0.f, best_ = 0.f, longest_ = 0.f;
    float driftTime_ = 0.f, calm_ = 0.f, sideways_ = 0.f;
    int multiplier_ = 1;
    engine::Vector3 last_{0.f};
    bool hasLast_ = false;
};

}  // namespace platform
