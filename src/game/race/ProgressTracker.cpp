/*
 * Measures a racer's progress by pulling a point along the WaypointCircuit after the boat. OnFrame
 * smooths the speed, places the look-ahead target when it is due, shifts progressDistance and
 * lapDist by the same amount, and then derives the passed-all-nodes flag and the completion
 * percentage. The target belongs to a separate object that OnCreate makes and OnDestroyed removes.
 */
#include "game/race/ProgressTracker.h"

#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"

namespace game {

using namespace engine;

namespace {
// Two decimals, halves to the even neighbour.
float RoundToHundredths(float v) {
    // 0.125 becomes 12.5, then 12, and gives 0.12; 0.375 becomes 37.5, then 38, and gives 0.38.
    const double scaled = static_cast<double>(v) * 100.0;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}
}  // namespace

void ProgressTracker::OnCreate() {
    GameObject* pt = World::Get().CreateObject("pt");
    point_ = pt;
    target = &pt->transform();
    circuit = FindObjectOfType<WaypointCircuit>(true);
    _statistics = GetComponent<Statistics>();
    if (_statistics) _statistics->target = target;
}

void ProgressTracker::OnFirstActive() {
    if (!circuit) ReportMissingReference(*this, "ProgressTracker", "WaypointCircuit", "no point to steer toward");
    if (!RaceManager::instance)
        ReportMissingReference(*this, "ProgressTracker", "RaceManager", "no point to steer toward");
    if (point_ && _statistics) point_->name = _statistics->racerDetails.racerName + " Progress Tracker";
}

void ProgressTracker::OnDestroyed() {
    if (point_) World::Get().Destroy(point_.get());
}

void ProgressTracker::OnFrame() {
    RaceManager* rm = RaceManager::instance.get();
    if (!rm || !circuit || !point_) return;
    const float dt = Time::deltaTime();
    const Vector3 pos = transform()->position();
    // Blending by dt evens the speed out over about a second. A frame of zero length is skipped
    // because the distance is divided by dt.
    if (dt > 0.f) speed = Mathf::Lerp(speed, Math3::Distance(lastPosition, pos) / dt, dt);

    if (aimPace_.Due()) {
        // With the default look-ahead values, distance 100 and speed 30 put the aim at 100 + 20 +
        // 3 = 123, while the heading is taken further on, at 135.
        const Vector3 aim = circuit->GetRoutePosition(
            progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed, &aimSegment_);
        const Vector3 dir = circuit
                                ->GetRoutePoint(progressDistance + lookAheadForSpeedOffset +
                                                    lookAheadForSpeedFactor * speed,
                                                &headingSegment_)
                                .direction;
        if (Math3::Magnitude(dir) > 0.f)
            target->SetPositionAndRotation(aim, Quat::LookRotation(dir));
        else
            target->SetPosition(aim);
    }

    if (progressPointOn_ != circuit.get() || progressPointVersion_ != circuit->routeVersion() ||
        std::bit_cast<uint32_t>(progressPointAt_) != std::bit_cast<uint32_t>(progressDistance)) {
        progressPoint = circuit->GetRoutePoint(progressDistance, &progressSegment_);
        progressPointOn_ = circuit.get();
        progressPointVersion_ = circuit->routeVersion();
        progressPointAt_ = progressDistance;
    }
    const Vector3 delta = progressPoint.position - pos;
    // Negative once the boat is past the point. Half the gap is then added, so a boat 4 units past
    // moves the distance on by 2; from 0 to 1 it rests, and above 1 it goes back.
    const float along = glm::dot(delta, progressPoint.direction);
    if (along < 0.f) {
        progressDistance += Math3::Magnitude(delta) * 0.5f;
        lapDist += Math3::Magnitude(delta) * 0.5f;
    }
    if (along > 1.f) {
        progressDistance -= Math3::Magnitude(delta) * 0.5f;
        lapDist -= Math3::Magnitude(delta) * 0.5f;
    }

    if (_statistics) {
        const auto& d = circuit->distances;
        // With distances 0, 300, 600 and 900 lapEnd is 600, and at the default offset of 20 the
        // flag holds from a lapDist of 580 on.
        const float lapEnd = d.size() >= 2 ? d[d.size() - 2] : 0.f;
        _statistics->passedAllNodes = lapDist >= lapEnd - lookAheadForSpeedOffset;
    }
    lastPosition = pos;

    // A knocked-out racer keeps the last percentage. For the others, 1350 covered in a race of 3
    // laps of 900 gives 50.
    if (_statistics && _statistics->finishedRace) {
        raceCompletion = 100.f;
    } else if (!_statistics || !_statistics->knockedOut) {
        const float lapLength = circuit->Length > 0.f        ? circuit->Length
                                : circuit->distances.empty() ? 0.f
                                                             : circuit->distances.back();
        const float whole = lapLength * static_cast<float>(rm->totalLaps);
        raceCompletion = whole > 0.f ? progressDistance / whole * 100.f : 0.f;
    }
    raceCompletion = RoundToHundredths(raceCompletion);
}

}  // namespace game
