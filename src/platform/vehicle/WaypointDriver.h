#pragma once
// Drives the vehicle controller on its own object along a route of
// waypoints (the route object's children, in order): it steers toward the
// point it is making for, eases off the throttle in sharp turns, and takes
// the next point once within `reachDistance`. The vehicle is marked as
// externally driven; it moves only while its controller may be controlled.
// After the last point it keeps to the last one, or starts over when `loop`.
// A boat that hardly moves for 1.5 s while driving on backs off for 1.2 s,
// turning away from its point, and tries again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class VehicleController;

class WaypointDriver : public engine::Component {
public:
    engine::Ref<engine::GameObject> route;
    float reachDistance = 20.f;
    float throttle = 1.f;        // on a straight
    float turnThrottle = 0.45f;  // at `sharpTurn` degrees off the heading and beyond
    float sharpTurn = 60.f;
    float fullSteerAngle = 30.f;  // degrees off the heading for full lock
    bool loop = false;

    int currentPoint() const { return current_; }
    // The point being made for (null without a route).
    engine::GameObject* target() const;

    void OnFirstActive() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<VehicleController> vehicle_;
    int current_ = 0;
    float stuck_ = 0.f;      // seconds hardly moving while driving on
    float reversing_ = 0.f;  // seconds left backing off
};

}  // namespace platform
