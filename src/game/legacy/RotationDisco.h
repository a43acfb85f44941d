#pragma once
// A classic player vehicle's jump pads and air handling. A pad ("jump")
// boosts the engine for 3 s (torque 1000, rev range raised) and scores 10 at
// the end of the boost; the selected follow camera pulls back and up from
// 0.1 s to 5 s after the pad. Each physics step in the air levels the vehicle
// a little toward upright at its last heading. A hard collision (above 2 m/s,
// anything not tagged "ignore") costs one hit of the race's allowance.
//
// Overlapping pads: the engine's own torque is kept from the first boost and
// given back after the last; a camera's offsets are taken back from the
// camera that received them, whatever camera is selected by then.
//
// Delayed calls: "jumpON", "jumpOFF", "jumpfinish".
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
namespace platform {
class ChaseCamera;
class VehicleController;
}  // namespace platform

namespace game {

class GameManager;

class RotationDisco : public engine::Component {
public:
    RotationDisco();

    engine::Ref<GameManager> gamemanagerScript;
    engine::Ref<engine::GameObject> PlayerHandle;
    engine::Ref<engine::Rigidbody> ShipRigidBody;
    engine::Ref<platform::ChaseCamera> jumpcamera;    // on "PlayerCamera"
    engine::Ref<platform::ChaseCamera> FarCameraObj;  // on "FarCamera"
    float time1chk = 0.f;
    float angle = 0.f;
    float OriginalTorque = 0.f;

    void jumpboost();
    void jumpON();
    void jumpOFF();
    void jumpfinish();
    // Boosts running now.
    int boostsRunning() const { return boosts_; }

    void OnCreate() override;
    void OnFirstActive() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    platform::VehicleController* Vehicle() const;
    platform::ChaseCamera* SelectedCamera() const;
    int boosts_ = 0;
    std::deque<engine::Ref<platform::ChaseCamera>> pulledBack_;  // one per jumpON not yet undone
};

}  // namespace game
