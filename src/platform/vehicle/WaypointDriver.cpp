#include "platform/vehicle/WaypointDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

using namespace engine;

namespace {
constexpr float kStuckSpeed = 3.f;     // km/h: hardly moving
constexpr float kStuckSeconds = 1.5f;  // that long with the throttle open
constexpr float kReverseSeconds = 1.2f;
}  // namespace

GameObject* WaypointDriver::target() const {
    if (!route) return nullptr;
    const auto& points = route->transform().children();
    if (points.empty()) return nullptr;
    return points[static_cast<size_t>(std::min(current_, static_cast<int>(points.size()) - 1))]->gameObject();
}

void WaypointDriver::OnFirstActive() {
    vehicle_ = GetComponent<VehicleController>();
    if (!vehicle_) {
        Log::Warning("WaypointDriver: {} has no vehicle controller", objectName());
        return;
    }
    vehicle_->externalController = true;
    if (!route) Log::Warning("WaypointDriver: {} has no route", objectName());
}

void WaypointDriver::OnPhysicsStep() {
    VehicleController* vc = vehicle_.get();
    GameObject* point = target();
    if (!vc || !point) return;
    const int count = static_cast<int>(route->transform().children().size());
    Vector3 to = point->transform().position() - transform()->position();
    to.y = 0.f;
    // Reached, or just passed close by (behind the boat now): on to the next
    // point rather than turning back round for it.
    const bool passed = glm::length(to) <= 3.f * reachDistance && glm::dot(to, transform()->forward()) < 0.f;
    if (glm::length(to) <= reachDistance || passed) {
        if (current_ < count - 1)
            ++current_;
        else if (loop)
            current_ = 0;
        point = target();
        to = point->transform().position() - transform()->position();
        to.y = 0.f;
    }
    const Vector3 local = transform()->InverseTransformDirection(to);
    const float off = glm::degrees(std::atan2(local.x, local.z));  // positive: the point is to the right
    const float step = Time::fixedDeltaTime();
    // Pinned against something (a buoy, a rock): back off for a moment, turning away.
    if (reversing_ > 0.f) {
        reversing_ -= step;
        vc->throttleInput = 0.f;
        vc->brakeInput = 1.f;
        vc->steerInput = off > 0.f ? -1.f : 1.f;
        vc->handbrakeInput = 0.f;
        return;
    }
    stuck_ = vc->inputAccepted() && vc->speed() < kStuckSpeed ? stuck_ + step : 0.f;
    if (stuck_ > kStuckSeconds) {
        stuck_ = 0.f;
        reversing_ = kReverseSeconds;
    }
    vc->steerInput = std::clamp(off / fullSteerAngle, -1.f, 1.f);
    const float turn = std::clamp(std::fabs(off) / sharpTurn, 0.f, 1.f);
    vc->throttleInput = throttle + (turnThrottle - throttle) * turn;
    vc->brakeInput = 0.f;
    vc->handbrakeInput = 0.f;
}

}  // namespace platform
