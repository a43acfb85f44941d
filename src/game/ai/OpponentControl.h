#pragma once
// The AI racer driver. Every AI boat carries one (and the player's boat may
// carry one, disabled, for driving on after the finish). Each physics step
// it steers toward the look-ahead point of the racer's ProgressTracker with
// some organic wander, picks a throttle from the speed the bend allows and
// feeds the racer's drive (the AI car physics and/or the powerboat vehicle
// controller). Each frame it looks ahead and to the sides with rays, tries
// to overtake racers in front, backs off when stuck and asks the race
// to be put back on the course when it stays stuck. Brake zones
// and nitro zones on the course act on it through their triggers.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/ai/AiDifficulty.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

namespace platform {
class CarPhysics;
class VehicleController;
}  // namespace platform

namespace game {

class RaceEntrant;

enum class AiState { FollowingPath = 0, Overtaking = 1 };

class OpponentControl : public engine::Component {
public:
    OpponentControl();

    // --- Tuning (per racer; a scene may override these)
    AiDifficulty difficulty = AiDifficulty::Meduim;
    AiState aiState = AiState::FollowingPath;
    float accelerationSensitivity = 1.0f;
    float brakeSensitivity = 1.0f;
    float accelerationWander = 0.1f;
    float accelerationFluctationRate = 0.5f;
    float steerSensitivity = 0.01f;
    float avoidanceSensitivity = 0.1f;
    float maxWanderDistance = 5.0f;
    float wanderRate = 0.1f;
    float cautionSpeed = 0.3f;
    float cautionAngle = 45.0f;
    float cautionAmount = 30.0f;
    float overtakeStrength = 5.0f;
    float maxOvertakeTime = 5.0f;
    bool randomBehaviour = true;
    float forwardDistance = 18.0f;
    float forwardLateralDistance = 1.5f;
    float angleDistance = 8.0f;
    float sidewayDistance = 2.5f;
    float sensorHeight = 0.0f;
    float respawnTime = 4.0f;
    float brakeSpeed = 50.0f;

    // --- Runtime
    engine::Ref<engine::Transform> target;           // copied from the racer's steer target every step
    engine::Ref<engine::GameObject> overtakeTarget;  // the racer being overtaken
    engine::Vector3 offsetTargetPos{0.f};
    engine::Vector3 steerVector{0.f};
    float newSteer = 0.f;
    float avoidanceSteer = 0.f;
    float avoidOffset = 0.f;
    float randomValue = 0.f;
    float requiredSpeed = 0.f;
    float aproachingAngle = 0.f, spinningAngle = 0.f, cautionRequired = 0.f;
    float throttleSensitvity = 0.f, throttle = 0.f, targetAngle = 0.f;
    float stuckTimer = 0.f, reverseTimer = 0.f;
    // Backing off the same obstacle again and again (a lane buoy or a rock
    // in the line back to the course) gets nowhere: after kReversesBeforeRespawn
    // reverses with no clear run of kClearRunSeconds between them, the next
    // stop puts the boat back on the course.
    static constexpr int kReversesBeforeRespawn = 2;
    static constexpr float kClearRunSeconds = 10.f;
    int reversesInARow = 0;
    float clearRun = 0.f;
    float topSpeed = 0.f, currentSpeed = 0.f;
    float overtakeCounter = 0.f;
    bool overtakeNow = false, reverse = false;
    bool somethingFront = false, somethingLeft = false, somethingRight = false;
    bool brakezone = false;
    bool NosBool = false;

    // --- Operations
    void SetDifficulty(AiDifficulty d);
    void RespawnRacer();
    engine::Routine AttemptOvertake();
    engine::Routine Reverse();
    void EndOvertake();
    void SetStartPush();
    void RandomizeAIBehaviour();
    void UseMyNitro();
    void DelayBreakDisable();
    void FeedInput(float accel, float brake, float steer);

    // Drive sources found at creation.
    platform::CarPhysics* carPhysics() const;
    platform::VehicleController* vehicleController() const;
    RaceEntrant* entrant() const;

    // --- Engine hooks
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void ReadSpeeds();
    void NavigateAI();
    void Sensors();
    void CheckIfStuck();
    void StartOvertake();
    void EndAttempt();
    void EnterBrakezone(engine::Collider* other);
    // A racer that the rays or a collision may react to: not on the respawn
    // layer and with a race entrant on its root. Returns that root, or null.
    engine::GameObject* RacerOf(engine::GameObject* hit) const;
    bool Cast(const engine::Vector3& origin, const engine::Vector3& dir, float length,
              engine::GameObject*& racer) const;

    // This boat's RaceEntrant, found at creation; the Ref says whether it still lives.
    engine::Ref<engine::Component> entrantComponent_;
    RaceEntrant* entrant_ = nullptr;
    engine::Ref<platform::CarPhysics> car_;
    engine::Ref<platform::VehicleController> vehicle_;
    engine::Ref<engine::Rigidbody> body_;
    engine::RoutineId overtakeRoutine_ = 0;
    // This frame's bounds of what the fan of rays may meet (nearKnown_: the
    // list is complete, so a ray whose bounds miss all of them is not cast).
    std::vector<std::pair<engine::Vector3, engine::Vector3>> near_;
    bool nearKnown_ = false;
    // The rays look again once kSenseInterval of game time has passed since
    // they last looked; between looks the boat acts on what they last saw.
    static constexpr float kSenseInterval = 0.03f;
    engine::Pace sensePace_{kSenseInterval};

};

}  // namespace game
