#pragma once
// How far along the course a racer is: a progress point that follows the
// racer along the WaypointCircuit, the distance covered over all laps and in
// this lap, the race completion in percent, and a look-ahead target that the
// AI driver steers toward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/race/WaypointCircuit.h"

namespace engine {
class Transform;
}

namespace game {

class Statistics;

class ProgressTracker : public engine::Component {
public:
    engine::Ref<WaypointCircuit> circuit;
    engine::Ref<engine::Transform> target;
    engine::Ref<Statistics> _statistics;

    float lookAheadForTargetOffset = 20.f;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 20.f;
    float lookAheadForSpeedFactor = 0.5f;

    float progressDistance = 0.f;
    float lapDist = 0.f;
    float raceCompletion = 0.f;
    engine::Vector3 lastPosition{0.f};
    float speed = 0.f;
    // Where on the course the aim, the heading and the progress point were
    // found last frame (guesses for the route lookups).
    int aimSegment_ = -1, headingSegment_ = -1, progressSegment_ = -1;
    WaypointCircuit::RoutePoint progressPoint;
    // The distance and route progressPoint was worked out for: a boat that
    // has not moved the progress on (every other frame or so) keeps it.
    float progressPointAt_ = 0.f;
    const WaypointCircuit* progressPointOn_ = nullptr;
    uint32_t progressPointVersion_ = 0;
    // The look-ahead target moves on once kAimInterval of game time has
    // passed since it last moved (tens of metres ahead, it barely shifts a
    // frame); the progress along the course is followed every frame.
    static constexpr float kAimInterval = 0.03f;
    engine::Pace aimPace_{kAimInterval};

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::GameObject> point_;
};

}  // namespace game
