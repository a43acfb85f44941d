#pragma once
// The time trial's ghost: sits on the player's boat, records the boat's pose
// each physics step of the lap being driven, keeps the fastest complete lap,
// and from the next lap on replays it as a see-through copy of the boat
// (the ghost object, drawn with the boat's model at `ghostAlpha`).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class GhostCar : public engine::Component {
public:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    // The lap the boat is on; a rise ends the lap being recorded.
    std::function<int()> currentLap;
    std::string ghostModel;  // model of the see-through copy ("": the boat's own model)
    float ghostAlpha = 0.3f;

    // Starts recording (the boat is released).
    void BeginRecording();

    bool hasBestLap() const { return !bestLap_.empty(); }
    float bestLapTime() const { return bestLapTime_; }
    const std::vector<Pose>& bestLap() const { return bestLap_; }
    engine::GameObject* ghost() const { return ghost_.get(); }
    bool ghostVisible() const;

    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    void CreateGhost();

    bool recording_ = false;
    int lap_ = 0;
    std::vector<Pose> lapPoses_;
    std::vector<Pose> bestLap_;
    float bestLapTime_ = 0.f;
    size_t ghostFrame_ = 0;
    engine::Ref<engine::GameObject> ghost_;
};

}  // namespace platform
