#pragma once
// An ambient boat that cruises the points of a path group, independent of
// the race. Each frame three rays look ahead: the player or another traffic
// boat in front makes it brake (brake light on), otherwise it eases back to
// its cruising speed. It turns only about the vertical axis, and after the
// last point it jumps back to `RestartingPoint`. Moved kinematically. Its
// rays also see the "Ignore Raycast" layer, where the course keeps traffic
// boats and floating props out of the racers' sight.
//
// A path it cannot follow (no points, or an index outside the path) leaves
// the boat where it is, with one line in the log.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WaterAITraffic : public engine::Component {
public:
    WaterAITraffic();

    engine::Ref<engine::GameObject> PathGroup;          // its descendants are the points
    std::vector<engine::Ref<engine::GameObject>> path;  // built when first active
    int currentPathObject = 0;
    int RestartingPoint = 0;
    float DistanceFromWaypoint = 1.f;
    float carSpeed = 0.3f;  // units per second
    float currentSpeed = 0.f;
    float damping = 1.f;
    float SensorOrigin = 0.f;
    float SensorHeight = 1.f;
    float SensorLength = 6.f;              // ray length, and the rate of speed changes
    float LeftAndRightSensorAngle = 1.7f;  // sideways offset of the side rays
    std::string PlayerTag;
    std::string AITrafficTag;

    engine::Vector3 MiddleRayCastposition{0.f};
    engine::Vector3 LeftRayCastPosition{0.f};
    engine::Vector3 RightRaycastPostion{0.f};

    bool ApplyBrakes = false;
    bool PlayerAhead = false;
    bool Colliding = false;
    bool stop = false;

    engine::Ref<engine::GameObject> Headlight;
    engine::Ref<engine::GameObject> BreakLight;
    engine::Ref<engine::AudioSource> horn;

    void GetPath();
    // Schedules the warning for the player ahead: HeadlightOn and HornPlay
    // after the given delays (the sensor check cancels both once the way is
    // clear or another traffic boat is in front).
    void Warn(float headlightDelay, float hornDelay);
    void HeadlightOn();
    void HornPlay();
    void StartMoving();

    // Whether the path and both indices can be followed.
    bool PathUsable() const;

    void OnFirstActive() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    static constexpr float kRestartDelay = 6.f;

private:
    void Sense();
    void Move(float t);
    engine::Routine TurnOnHeadLights();
    void CancelWarning();
    bool loggedBadPath_ = false;
    bool warned_ = false;  // a warning may be pending (cancelling costs a search)
};

}  // namespace game
