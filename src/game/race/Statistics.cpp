/*
 * Tracks one racer through the race: course nodes passed, laps, timers, checkpoints, driving the
 * wrong way and being stuck. OnFirstActive builds the node and checkpoint lists from the race
 * manager's containers and sets the starting time; OnFrame then advances the per-frame state,
 * while trigger contacts drive NewLap and RegisterCheckpoint. finishedRace and knockedOut gate the
 * timers, laps and checkpoints, so once either is set the results stand still. NewLap leads to
 * FinishRace after the last lap, and FinishRace hands the boat to an AI driver or disables its
 * input.
 */
#include "game/race/Statistics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/AiBoatTuning.h"
#include "game/ai/OpponentControl.h"
#include "game/race/ProgressTracker.h"
#include "game/race/RaceListener.h"
#include "game/race/RaceManager.h"
#include "game/race/RankManager.h"
#include "game/race/SoundManager.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/JetSkiController.h"

namespace game {

using namespace engine;

namespace {

// Depth first, with a parent ahead of its own children and the root left out. The order matters,
// because a node's index in path is its place along the course.
template <class T>
void CollectChildren(Transform& t, std::vector<T>& out) {
    for (Transform* c : t.children()) {
        out.push_back(c);
        CollectChildren(*c, out);
    }
}

void Info(const std::string& text, float time, RaceColour c) {
    RaceManager* rm = RaceManager::instance.get();
    if (rm && rm->showRaceInfoMessages) RaceAnnouncer::Announce([&](RaceListener& l) { l.OnRaceInfo(text, time, c); });
}

// Whether the boat lies rolled over: its roll, as the Euler angles give it,
// between 80 and 280 degrees. An upright boat (roll well inside 80 degrees
// either way) shows it in its rotation matrix without the arc tangent.
bool RolledOver(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float side = m[0][1], upright = m[1][1];
    if (upright > 0.f && std::fabs(side) < 5.6f * upright) return false;  // within 79.9 degrees
    // Rolls on the other side come out high, not negative: 90 degrees that way reads as 270, which
    // still falls inside the range.
    const float roll = Quat::ToEulerZ(q);
    return roll > 80.f && roll < 280.f;
}
}  // namespace

bool Statistics::IsPlayer() const { return gameObject()->CompareTag("Player"); }

bool Statistics::StillRacing() const {
    RaceManager* rm = RaceManager::instance.get();
    return rm && rm->raceStarted && !finishedRace && !knockedOut;
}

// Puts the racer back at lastPassedNode, and returns false when there is no race manager to do it.
bool Statistics::RespawnOnCourse() {
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) return false;
    rm->RespawnRacer(gameObject(), lastPassedNode, 3.f);
    return true;
}

void Statistics::OnFirstActive() {
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) {
        ReportMissingReference(*this, "Statistics", "RaceManager", "this racer's progress is not kept");
        SetEnabled(false);
        return;
    }
    path.clear();
    if (rm->pathContainer) CollectChildren(rm->pathContainer->transform(), path);
    passednodes.assign(path.size(), false);
    // Until a node has been passed, a respawn goes to the first one.
    lastPassedNode = path.empty() ? nullptr : path[0];

    checkpoints.clear();
    if (rm->checkpointContainer) {
        std::vector<Transform*> all;
        CollectChildren(rm->checkpointContainer->transform(), all);
        for (Transform* t : all) {
            Checkpoint* cp = t->gameObject()->GetComponent<Checkpoint>();
            if (!cp) continue;
            // Speed traps count in speed trap races and time checkpoints in checkpoint races. In
            // other race types the list stays empty, so OnTriggerEnter registers nothing.
            const bool used =
                (rm->_raceType == RaceType::SpeedTrap && cp->checkpointType == Checkpoint::CheckpointType::Speedtrap) ||
                (rm->_raceType == RaceType::Checkpoints &&
                 cp->checkpointType == Checkpoint::CheckpointType::TimeCheckpoint);
            if (used) checkpoints.push_back(t);
        }
    }
    passedcheckpoints.assign(checkpoints.size(), false);

    lap = 1;
    // These race types start from a set time; the others keep the counter's present value.
    if (rm->_raceType == RaceType::Checkpoints)
        lapTimeCounter = rm->initialCheckpointTime;
    else if (rm->_raceType == RaceType::Elimination)
        lapTimeCounter = rm->eliminationTime;
    else if (rm->_raceType == RaceType::Drift && rm->timeLimit)
        lapTimeCounter = rm->driftTimeLimit;
    // NewLap skips the lap limit when this is set, so a time trial does not end by lap count.
    infiniteLaps = rm->_raceType == RaceType::TimeTrial;
}

void Statistics::OnFrame() {
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) return;
    const float dt = Time::deltaTime();

    // 1. Node passing: at most one node a frame.
    if (target && !path.empty()) {
        const int n = currentNodeNumber;
        if (n >= 0 && n < static_cast<int>(path.size()) &&
            Math3::Distance(target->position(), path[static_cast<size_t>(n)]->position()) <= registerDistance) {
            currentNodeNumber += 1;
            passednodes[static_cast<size_t>(n)] = true;
            // This holds the node before the one just reached: reaching node 5 stores node 4, and
            // reaching node 0 stores the last node of the course. A respawn therefore lands a
            // little behind the boat.
            lastPassedNode = n == 0 ? path.back() : path[static_cast<size_t>(n - 1)];
        }
        // Back to the first node after the last, ready for the next lap.
        if (currentNodeNumber >= static_cast<int>(path.size())) currentNodeNumber = 0;
    }

    // 2. Timers.
    if (rm->raceStarted && !finishedRace && !knockedOut) {
        if (rm->timerType == TimerType::CountUp) {
            lapTimeCounter += dt;
        } else {
            lapTimeCounter -= dt;
            // Running out of time knocks the racer out of a checkpoint race but counts as
            // finishing a drift race.
            if (lapTimeCounter <= 0.f) {
                if (rm->_raceType == RaceType::Checkpoints) {
                    knockedOut = true;
                    rm->KnockoutRacer(this);
                } else if (rm->_raceType == RaceType::Drift && !finishedRace && !knockedOut) {
                    FinishRace();
                }
            }
        }
        totalTimeCounter += dt;
    }
    // The texts are rebuilt even after the finish, when the counters no longer move, so they keep
    // showing the final times.
    RaceManager::FormatTimeInto(currentLapTime, lapTimeCounter);
    RaceManager::FormatTimeInto(totalRaceTime, totalTimeCounter);

    // 3. Wrong way.
    if (target) {
        // Reads the timer as the previous frame left it, so the flag rises after a full second of
        // wrong heading and drops one frame after the boat turns back or slows down.
        goingWrongway = wrongwayTimer >= 1.f;
        Rigidbody* body = GetComponent<Rigidbody>();
        const float moving = body ? Math3::Magnitude(body->velocity()) : 0.f;
        // The headings only matter for a boat under way, and only when it
        // points well away from the target's heading (120 degrees or more).
        const bool away = moving >= 5.f && FacingAway(transform()->rotation());
        const float d = away ? Quat::ToEulerY(transform()->rotation()) - TargetHeading() : 0.f;
        // The upper limit handles yaws on either side of north: 350 against 10 differs by 340
        // although the boat is only 20 degrees off, so it must not count.
        if (away && std::fabs(d) >= 120.f && std::fabs(d) <= 230.f)
            wrongwayTimer += dt;
        else
            wrongwayTimer = 0.f;
    }

    // 4. Stuck check.
    if (!(finishedRace && knockedOut)) {
        const bool stuck = RolledOver(transform()->localRotation()) || (rm->forceWrongwayRespawn && goingWrongway);
        if (stuck) {
            reviveTimer += dt;
            // The five seconds must be unbroken, since one frame that is not stuck clears the
            // timer. For a wrong heading they start after the second that raises goingWrongway.
            if (reviveTimer >= 5.f) {
                rm->RespawnRacer(gameObject(), lastPassedNode, 3.f);
                reviveTimer = 0.f;
            }
        } else {
            reviveTimer = 0.f;
        }
    }
}

// Gives the target's yaw in degrees and recomputes it only when the target or its pose version
// changes. It also refreshes headingDir_, the same heading as a unit vector with x in x and z in
// y. The target must not be null; OnFrame checks that before calling.
float Statistics::TargetHeading() {
    const Transform* t = target;
    if (t != headingOf_ || t->poseVersion() != headingVersion_) {
        headingOf_ = t;
        headingVersion_ = t->poseVersion();
        heading_ = Quat::ToEulerY(t->rotation());
        const float a = heading_ * Mathf::Deg2Rad;
        headingDir_ = {std::sin(a), std::cos(a)};
    }
    return heading_;
}

bool Statistics::FacingAway(const Quaternion& rotation) {
    // The level part of the boat's forward (the column the yaw is read from),
    // against the target's heading: within about 117 degrees of it (cosine
    // above -0.45) the yaws cannot differ by the 120 to 240 degrees a wrong
    // way takes, whatever the rounding. A boat pointing nearly straight up
    // or down goes the long way.
    const Quaternion q = glm::normalize(rotation);
    // The x and z parts of the forward axis turned by q, worked out without building a whole
    // matrix.
    const float fx = 2.f * (q.x * q.z + q.w * q.y);
    const float fz = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    const float len2 = fx * fx + fz * fz;
    if (len2 < 0.01f) return true;
    // Called for its side effect: headingDir_ has to be current before the dot product below.
    TargetHeading();
    const float along = fx * headingDir_.x + fz * headingDir_.y;
    // 0.2025 is 0.45 squared, which spares a square root. Squaring loses the sign, so a positive
    // dot product is ruled out first. With len2 at 1, -0.5 gives 0.25 and counts as facing away,
    // while -0.4 gives 0.16 and does not.
    return !(along > 0.f || along * along < 0.2025f * len2);
}

void Statistics::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (g->CompareTag("FinishLine") || g->CompareTag("Finish")) {
        // Crossing the line without passedAllNodes set does not count as a lap.
        if (passedAllNodes) NewLap();
    }
    if (Checkpoint* cp = g->GetComponent<Checkpoint>()) {
        for (size_t k = 0; k < checkpoints.size(); ++k) {
            if (checkpoints[k] != &g->transform()) continue;
            // A checkpoint counts once per lap; NewLap clears these flags.
            if (!passedcheckpoints[k]) {
                passedcheckpoints[k] = true;
                RegisterCheckpoint(cp->checkpointType, cp->timeToAdd);
            }
        }
    }
}

void Statistics::RegisterCheckpoint(Checkpoint::CheckpointType type, float timeAdd) {
    if (finishedRace || knockedOut) return;
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) return;
    if (type == Checkpoint::CheckpointType::TimeCheckpoint) {
        checkpoint += 1;
        // When the timer counts down, this is extra time for the racer to reach the next
        // checkpoint.
        lapTimeCounter += timeAdd;
        if (IsPlayer()) {
            if (SoundManager* sm = SoundManager::instance.get())
                sm->PlayDefaultSound(sm->defaultSounds.checkpointSound);
            Info("+ " + RaceManager::FormatTime(timeAdd), 1.f, RaceColour::White());
        }
    } else if (rm->_raceType == RaceType::SpeedTrap) {
        // The speed of the boat's car physics or jet ski physics.
        float v = 0.f;
        if (auto* car = GetComponent<platform::CarPhysics>())
            v = car->currentSpeed;
        else if (auto* ski = GetComponent<platform::JetSkiController>())
            v = ski->speed;
        // The record is a running sum over the traps, not a top speed: 80 and then 95 give 175.
        // RankManager orders speed trap races by it.
        speedRecord += v;
        if (IsPlayer()) {
            if (SoundManager* sm = SoundManager::instance.get()) sm->PlayDefaultSound(sm->defaultSounds.speedTrapSound);
            Info("+ " + std::to_string(static_cast<int>(v)) + " mph", 1.f, RaceColour::White());
        }
    }
}

// Has to run before NewLap resets lapTimeCounter, which still holds the finished lap here. A
// bestLapCounter of zero means no lap has been recorded yet. For the player, the stored best time
// of the scene is updated as well.
void Statistics::BestLap() {
    if (bestLapCounter == 0.f) {
        bestLapCounter = lapTimeCounter;
        bestLapTime = RaceManager::FormatTime(bestLapCounter);
    } else if (prevLapCounter < bestLapCounter) {
        bestLapCounter = prevLapCounter;
        bestLapTime = RaceManager::FormatTime(bestLapCounter);
    }
    if (!IsPlayer()) return;
    const std::string scene = SceneManager::activeName();
    const std::string textKey = keys::Key(keys::BestTime, scene);
    const std::string floatKey = keys::Key(keys::BestTimeFloat, scene);
    if (!PrefStore::HasKey(floatKey)) {
        PrefStore::SetString(textKey, RaceManager::FormatTime(lapTimeCounter));
        PrefStore::SetFloat(floatKey, std::fabs(lapTimeCounter));
        Info("New best time!", 2.f, RaceColour::Green());
    }
    // Right after a first save the stored value equals a positive lap time, so this test fails and
    // the message is not shown twice.
    if (lapTimeCounter < PrefStore::GetFloat(floatKey)) {
        PrefStore::SetString(textKey, RaceManager::FormatTime(lapTimeCounter));
        PrefStore::SetFloat(floatKey, lapTimeCounter);
        Info("New best time!", 2.f, RaceColour::Green());
    }
}

void Statistics::NewLap() {
    if (finishedRace || knockedOut) return;
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) return;
    // The finished lap's time is saved first, because BestLap compares it and the counter may be
    // cleared further down.
    prevLapTime = currentLapTime;
    prevLapCounter = lapTimeCounter;
    BestLap();
    passednodes.assign(passednodes.size(), false);
    passedcheckpoints.assign(passedcheckpoints.size(), false);
    lap += 1;
    if (!infiniteLaps) {
        // lap is already the new lap here. With three laps, the second crossing makes it 3 and
        // announces the final lap, and the third makes it 4 and finishes the race.
        if (lap == rm->totalLaps && IsPlayer()) Info("Final Lap!", 2.f, RaceColour::Green());
        if (lap > rm->totalLaps && !finishedRace && !knockedOut) FinishRace();
    }
    if (ProgressTracker* pt = GetComponent<ProgressTracker>()) pt->lapDist = 0.f;
    // A countdown carries on across laps; otherwise each lap starts from zero.
    if (rm->timerType != TimerType::CountDown) lapTimeCounter = 0.f;
    // Once the second-to-last racer completes a lap, the one behind is out: with six still racing,
    // the crossing by rank 5 knocks out last place.
    if (rm->_raceType == RaceType::LapKnockout && RankManager::instance &&
        rank == RankManager::instance->currentRacers - 1) {
        if (Statistics* last = rm->GetLastPlace()) rm->KnockoutRacer(last);
    }
}

void Statistics::FinishRace() {
    if (finishedRace) return;
    // Set before anything else, so a repeated call returns at once and the race is not ended twice
    // for the player.
    finishedRace = true;
    RaceManager* rm = RaceManager::instance.get();
    if (!rm) return;
    if (IsPlayer()) rm->EndRace(rank);
    if (rm->continueAfterFinish)
        AIMode();
    else
        rm->DisableRacerInput(gameObject());
}

// The player's input is read by the boat's vehicle controller itself (it
// drives from the keys and on-screen controls only while it is not driven
// by an AI driver), so switching modes is switching the AI driver.
void Statistics::AIMode() {
    OpponentControl* ai = GetComponent<OpponentControl>();
    if (!ai) {
        ai = gameObject()->AddComponent<OpponentControl>();
        // Tuning is applied just to a driver added here; one that was already on the boat keeps
        // its own settings.
        AiBoatTuning::Apply(*ai);
    }
    ai->SetEnabled(true);
}

void Statistics::PlayerMode() {
    // The driver is switched off but not removed, so a later AIMode finds it again with its
    // tuning.
    if (OpponentControl* ai = GetComponent<OpponentControl>()) ai->SetEnabled(false);
}

}  // namespace game
