/*
 * Runs jump pads, air levelling and hard hits for one vehicle. A pad contact starts the engine
 * boost at once and schedules three named calls: the camera's pull-back, the end of the boost and
 * the camera's return. boosts_ and pulledBack_ carry state between those calls, so pads that
 * overlap in time each undo their own share. The physics step and the collision callback work
 * apart from that chain.
 */
#include "game/legacy/RotationDisco.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/legacy/CameraController.h"
#include "game/legacy/GameManager.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

RotationDisco::RotationDisco() {
    // Invoke is given these names as strings in OnTriggerEnter, so both places must be changed
    // together.
    Bind("jumpON", &RotationDisco::jumpON);
    Bind("jumpOFF", &RotationDisco::jumpOFF);
    Bind("jumpfinish", &RotationDisco::jumpfinish);
}

void RotationDisco::OnCreate() {
    auto follow = [](const char* name) -> platform::ChaseCamera* {
        GameObject* g = GameObject::Find(name);
        platform::ChaseCamera* c = g ? g->GetComponent<platform::ChaseCamera>() : nullptr;
        if (!c) Log::Warning("RotationDisco: no follow camera {}", name);
        return c;
    };
    jumpcamera = follow("PlayerCamera");
    FarCameraObj = follow("FarCamera");
}

void RotationDisco::OnFirstActive() {
    gamemanagerScript = FindObjectOfType<GameManager>();
    if (!gamemanagerScript) Log::Warning("RotationDisco: no GameManager in the scene");
    time1chk = 0.f;
    angle = transform()->localEulerAngles().y;
    ShipRigidBody = GetComponent<Rigidbody>();
    PlayerHandle = gameObject();
}

platform::VehicleController* RotationDisco::Vehicle() const { return GetComponent<platform::VehicleController>(); }

platform::ChaseCamera* RotationDisco::SelectedCamera() const {
    if (CameraController::counter == 0) return FarCameraObj.get();
    if (CameraController::counter == 1) return jumpcamera.get();
    return nullptr;
}

void RotationDisco::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("jump")) return;
    Invoke("jumpON", 0.1f);
    Invoke("jumpOFF", 5.f);
    jumpboost();
    Invoke("jumpfinish", 3.f);
}

void RotationDisco::jumpboost() {
    platform::VehicleController* vc = Vehicle();
    if (!vc) return;
    // Torque is assigned, not added to, so it is saved only while no boost is running; a second
    // pad would otherwise save 1000 as the original. The rev limits stack instead: pads at 0 s and
    // 2 s give minEngineRpm +2000 until 3 s, then +1000 until 5 s.
    if (boosts_ == 0) OriginalTorque = vc->engineTorque;
    ++boosts_;
    vc->engineTorque = 1000.f;
    vc->minEngineRpm += 1000.f;
    vc->maxEngineRpm += 1500.f;
}

void RotationDisco::jumpON() {
    Log::Debug("jumping{}", CameraController::counter);
    platform::ChaseCamera* cam = SelectedCamera();
    // An entry goes in even when no camera is selected, since each jumpOFF takes one from the
    // front; skipping it would pair later calls with the wrong camera.
    pulledBack_.emplace_back(cam);
    if (!cam) return;
    cam->height += 2.f;
    cam->distance += 3.f;
    cam->heightDamping += 5.f;
}

void RotationDisco::jumpOFF() {
    Log::Debug("jump OFF");
    if (pulledBack_.empty()) return;
    platform::ChaseCamera* cam = pulledBack_.front().get();
    pulledBack_.pop_front();
    if (!cam) return;
    cam->height -= 2.f;
    cam->distance -= 3.f;
    cam->heightDamping -= 5.f;
}

void RotationDisco::jumpfinish() {
    if (GameManager* gm = gamemanagerScript.get()) {
        // The points do not depend on a vehicle being present, and the displayed text drops any
        // fraction.
        gm->CurrentScore += 10.f;
        if (gm->ScoreText) gm->ScoreText->SetText(std::to_string(static_cast<int>(gm->CurrentScore)));
    }
    platform::VehicleController* vc = Vehicle();
    if (!vc || boosts_ == 0) return;
    --boosts_;
    if (boosts_ == 0) vc->engineTorque = OriginalTorque;
    vc->minEngineRpm -= 1000.f;
    vc->maxEngineRpm -= 1500.f;
}

void RotationDisco::OnPhysicsStep() {
    platform::VehicleController* vc = Vehicle();
    if (vc && vc->groundedCount() == 0) {
        time1chk += Time::fixedDeltaTime();
        if (time1chk > 0.3f) {
            // The slerp covers a tenth of the remaining turn per step: a 30 degree roll becomes
            // about 27, then 24.3.
            const Quaternion upright = Quat::Euler(0.f, angle, 0.f);
            transform()->SetLocalRotation(glm::slerp(transform()->localRotation(), upright, 0.1f));
        }
    }
    Time::SetTimeScale(1.f);
    // Leaves the timer at the threshold, so the next step in the air passes it at once: 0.3 + 0.02
    // = 0.32.
    time1chk = 0.3f;
    angle = transform()->localEulerAngles().y;
    if (ShipRigidBody) ShipRigidBody->constraints = ConstraintsNone;
}

void RotationDisco::OnCollisionEnter(const Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("ignore")) return;
    // Tests the ship's own speed, not the closing speed of the contact.
    if (!ShipRigidBody || glm::length(ShipRigidBody->velocity()) <= 2.f) return;
    if (gamemanagerScript) gamemanagerScript->counthits();
}

}  // namespace game
