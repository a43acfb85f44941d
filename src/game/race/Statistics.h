#pragma once
// One racer's race: path nodes passed, laps, checkpoints, timers, best lap,
// wrong-way and stuck detection, and the finish. Sits next to the racer's
// ProgressTracker on every boat.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ai/RaceEntrant.h"
#include "game/race/Checkpoint.h"

#include "engine/core/Transform.h"

namespace game {

struct RacerDetails {
    std::string racerName;
    std::string vehicleName;
};

class Statistics : public engine::Component, public RaceEntrant {
public:
    RacerDetails racerDetails;
    int rank = 0;
    int lap = 0;
    int checkpoint = 0;

    float lapTimeCounter = 0.f, totalTimeCounter = 0.f, prevLapCounter = 0.f, bestLapCounter = 0.f;
    std::string currentLapTime, prevLapTime, totalRaceTime, bestLapTime;

    float registerDistance = 10.f;
    float reviveTimer = 0.f, wrongwayTimer = 0.f, dotProduct = 0.f;

    std::vector<engine::Ref<engine::Transform>> path;
    std::vector<bool> passednodes;
    int currentNodeNumber = 0;
    engine::Ref<engine::Transform> lastPassedNode;

    std::vector<engine::Ref<engine::Transform>> checkpoints;
    std::vector<bool> passedcheckpoints;

    engine::Ref<engine::Transform> target;

    bool finishedRace = false, knockedOut = false, goingWrongway = false, passedAllNodes = false, infiniteLaps = false;
    float speedRecord = 0.f;

    void OnFirstActive() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void RegisterCheckpoint(Checkpoint::CheckpointType type, float timeAdd);
    void NewLap();
    void FinishRace();
    // The AI driver takes over the boat (after the finish or a knockout).
    void AIMode();
    void PlayerMode();

    bool IsPlayer() const;

    // What the AI driver asks of this racer.
    bool StillRacing() const override;
    bool KnockedOutOfRace() const override { return knockedOut; }
    engine::Transform* SteerTarget() const override { return target; }
    bool RespawnOnCourse() override;

private:
    void BestLap();
    // The look-ahead target's heading, worked out again only when the target
    // has moved (it moves on a few times less often than frames come).
    float TargetHeading();
    // Whether the boat may point the wrong way: false when it plainly
    // follows the target's heading (no arc tangents then).
    bool FacingAway(const engine::Quaternion& rotation);
    const engine::Transform* headingOf_ = nullptr;
    uint32_t headingVersion_ = 0;
    float heading_ = 0.f;
    glm::vec2 headingDir_{0.f, 1.f};  // (sin, cos) of heading_
};

}  // namespace game
