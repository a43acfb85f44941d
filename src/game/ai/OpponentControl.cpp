/*
 * Drives an AI boat from two loops that share member state. The physics step reads the drive's
 * speeds, turns the steer target into throttle and steer, and feeds them to whichever drives the
 * boat has. After each frame the rays refresh the obstacle flags and avoidance steer, and the
 * stuck check may start a reverse or a respawn. Overtaking and reversing run as routines that only
 * change aiState, avoidOffset and reverse, which the next physics step picks up. Triggers cap the
 * speed through brakezone, and SetDifficulty sets the driver's pace.
 */
#include "game/ai/OpponentControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/Brakezone.h"
#include "game/ai/RaceEntrant.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

namespace {
// Whether the segment a..b passes through the box grown by a centimetre on
// every side (the slack covers the ray's own rounding of its end point), so
// a ray that misses it could not have met what the box bounds.
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, const Vector3& boxLo, const Vector3& boxHi) {
    constexpr float kSlack = 0.01f;
    const Vector3 d = b - a;
    // The part of the segment still inside the box, as fractions of its length. Each axis narrows
    // it, and an empty interval means a miss.
    float t0 = 0.f, t1 = 1.f;
    for (int k = 0; k < 3; ++k) {
        const float lo = boxLo[k] - kSlack, hi = boxHi[k] + kSlack;
        // A segment parallel to this axis would divide by zero below; it can only meet the box if
        // it already lies between the two faces.
        if (d[k] == 0.f) {
            if (a[k] < lo || a[k] > hi) return false;
            continue;
        }
        // Example: a = 0, d = 10 and faces at 4 and 6 give 0.4 and 0.6. With d negative the two
        // come out swapped, hence the exchange.
        float near = (lo - a[k]) / d[k], far = (hi - a[k]) / d[k];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}


struct Range {
    float lo, hi;
};
struct LevelRow {
    Range wander, top;
};

// Throttle wander and AI top speed (km/h) by scene build index and difficulty
// (Easy, Meduim, Hard). Build index 2 is level 1; indices not listed (level
// 12 among them) take the last row.
struct LevelTable {
    int index;
    LevelRow easy, medium, hard;
};
constexpr LevelTable kLevels[] = {
    {2, {{0.99f, 1.f}, {210, 220}}, {{0.99f, 1.f}, {260, 270}}, {{0.95f, 1.f}, {280, 300}}},
    {3, {{0.95f, 1.f}, {240, 260}}, {{0.95f, 1.f}, {260, 270}}, {{0.95f, 1.f}, {310, 320}}},
    {4, {{0.95f, 1.f}, {240, 260}}, {{0.95f, 1.f}, {260, 270}}, {{0.95f, 1.f}, {310, 320}}},
    {5, {{0.95f, 1.f}, {240, 260}}, {{0.95f, 1.f}, {260, 270}}, {{0.95f, 1.f}, {260, 270}}},
    {6, {{0.95f, 1.f}, {240, 260}}, {{0.95f, 1.f}, {290, 295}}, {{0.95f, 1.f}, {295, 300}}},
    {7, {{0.95f, 1.f}, {250, 260}}, {{0.95f, 1.f}, {290, 295}}, {{0.95f, 1.f}, {305, 310}}},
    {8, {{0.95f, 1.f}, {255, 260}}, {{0.95f, 1.f}, {340, 350}}, {{0.95f, 1.f}, {305, 310}}},
    {9, {{0.95f, 1.f}, {240, 260}}, {{0.95f, 1.f}, {340, 350}}, {{0.95f, 1.f}, {305, 310}}},
    {10, {{0.95f, 1.f}, {255, 260}}, {{0.95f, 1.f}, {400, 410}}, {{0.95f, 1.f}, {305, 310}}},
    {11, {{0.95f, 1.f}, {255, 260}}, {{0.75f, 0.95f}, {340, 350}}, {{0.95f, 1.f}, {305, 310}}},
    {12, {{0.95f, 1.f}, {255, 260}}, {{0.75f, 0.95f}, {340, 350}}, {{0.95f, 1.f}, {305, 310}}},
};
constexpr LevelTable kOtherLevels = {
    0, {{0.75f, 0.95f}, {255, 260}}, {{0.75f, 0.95f}, {340, 350}}, {{0.1f, 0.4f}, {305, 310}}};

// Any difficulty other than Easy and Meduim gets the hard row. The returned reference points into
// the constant tables, so it stays valid.
const LevelRow& RowFor(int buildIndex, AiDifficulty d) {
    const LevelTable* t = &kOtherLevels;
    for (const LevelTable& row : kLevels)
        if (row.index == buildIndex) t = &row;
    if (d == AiDifficulty::Easy) return t->easy;
    if (d == AiDifficulty::Meduim) return t->medium;
    return t->hard;
}

// Zero counts as positive, so a boat at rest still steers the normal way and a racer dead ahead
// counts as being on the right.
float SignOf(float v) { return v >= 0.f ? 1.f : -1.f; }

// Angle in degrees of a point in a boat's local frame, positive to the right.
float LocalAngle(const Vector3& local) { return std::atan2(local.x, local.z) * 57.29578f; }

}  // namespace

OpponentControl::OpponentControl() { Bind("DelayBreakDisable", &OpponentControl::DelayBreakDisable); }

platform::CarPhysics* OpponentControl::carPhysics() const { return car_.get(); }
platform::VehicleController* OpponentControl::vehicleController() const { return vehicle_.get(); }
// entrant_ is a raw pointer and may dangle once its component is destroyed, so it is handed out
// only while the Ref to the same object is alive.
RaceEntrant* OpponentControl::entrant() const { return entrantComponent_ ? entrant_ : nullptr; }

void OpponentControl::OnCreate() {
    entrant_ = GetComponent<RaceEntrant>();
    // RaceEntrant is not itself a Component, so the cast finds the component side of the same
    // object for the Ref to watch.
    entrantComponent_ = dynamic_cast<Component*>(entrant_);
    if (!entrant_) ReportMissingReference(*this, "OpponentControl", "RaceEntrant", "the boat does not navigate");
    car_ = GetComponent<platform::CarPhysics>();
    vehicle_ = GetComponent<platform::VehicleController>();
    body_ = GetComponent<Rigidbody>();
}

// The vehicle controller is AI-driven while this driver is on: a driver that
// sits disabled on the player's boat leaves the player's controls alone until
// it takes over, and hands them back when it is switched off again.
void OpponentControl::OnActivate() {
    if (vehicle_) vehicle_->externalController = true;
}

void OpponentControl::OnDeactivate() {
    if (vehicle_) vehicle_->externalController = false;
}

// ----------------------------------------------------------- difficulty

void OpponentControl::SetDifficulty(AiDifficulty d) {
    // Custom keeps the tuning already set on the boat. RaceStart, below, is recorded but changes
    // no tuning either.
    if (d == AiDifficulty::Custom) return;
    difficulty = d;
    if (d == AiDifficulty::RaceStart) return;
    float sensitivity = 1.f, seedScale = 100.f;
    if (d == AiDifficulty::Easy)
        sensitivity = 0.1f, seedScale = 30.f;
    else if (d == AiDifficulty::Meduim)
        sensitivity = 0.4f, seedScale = 50.f;
    accelerationSensitivity = brakeSensitivity = sensitivity;
    // Serves as the second noise coordinate in NavigateAI, so that boats sharing the same clock
    // wander differently. Easy draws it from 0 to 30, Hard from 0 to 100.
    randomValue = Random::Value() * seedScale;

    const LevelRow& row = RowFor(SceneManager::activeBuildIndex(), d);
    accelerationWander = Random::Range(row.wander.lo, row.wander.hi);
    const float top = Random::Range(row.top.lo, row.top.hi);
    // Looked up here too: the race manager may set the difficulty before
    // this component's creation callback has run.
    if (!car_) car_ = GetComponent<platform::CarPhysics>();
    if (car_) car_->topSpeed = top;
}

void OpponentControl::RandomizeAIBehaviour() {
    if (!randomBehaviour) return;
    // These rates set how quickly the noise is walked through, not how far the boat strays or how
    // deep the throttle dips.
    wanderRate = Random::Range(0.01f, 0.25f);
    accelerationFluctationRate = Random::Range(0.1f, 0.5f);
}

// ----------------------------------------------------------- physics step

void OpponentControl::SetStartPush() { NosBool = true; }

void OpponentControl::UseMyNitro() {
    if (car_) car_->nitroInUse = true;
}

void OpponentControl::OnPhysicsStep() {
    // The push is handled before the entrant check, so a boat without an entrant gets it too.
    // VelocityChange ignores mass: the boat gains 30 units of speed along its bow, once per
    // SetStartPush.
    if (NosBool) {
        if (body_) body_->AddForce(transform()->forward() * 30.f, ForceMode::VelocityChange);
        NosBool = false;
    }
    if (!entrant()) return;
    // Must come before NavigateAI, which works from the topSpeed and currentSpeed set here.
    ReadSpeeds();
    NavigateAI();
}

void OpponentControl::ReadSpeeds() {
    const bool slowed = brakezone || entrant()->KnockedOutOfRace();
    if (car_) {
        currentSpeed = car_->currentSpeed;
        topSpeed = slowed ? brakeSpeed : car_->topSpeed;
    }
    // On a boat with both drives the vehicle controller's figures replace the car's.
    if (vehicle_) {
        currentSpeed = vehicle_->speed();
        topSpeed = slowed ? brakeSpeed : vehicle_->maxSpeed;
    }
}

void OpponentControl::NavigateAI() {
    // Returning here leaves the drive inputs as they were last fed; nothing is zeroed.
    if (vehicle_ && !vehicle_->canControl) return;
    target = entrant()->SteerTarget();
    if (!target) return;
    requiredSpeed = topSpeed;

    Transform* self = transform();
    // Compares headings, not positions: the angle between the course direction at the look-ahead
    // point and the bow tells how sharp the coming bend is.
    aproachingAngle = Math3::Angle(target->forward(), self->forward());
    const float spin = body_ ? glm::length(body_->angularVelocity()) * Mathf::Deg2Rad : 0.f;
    spinningAngle = spin * cautionAmount;
    // Example with the defaults: a bend of 22.5 degrees against a cautionAngle of 45 gives 0.5. At
    // a topSpeed of 260 full caution means 78 (0.3 of it), so half caution asks for 169.
    cautionRequired = Mathf::InverseLerp(0.f, cautionAngle, std::max(spinningAngle, aproachingAngle));
    requiredSpeed = Mathf::Lerp(topSpeed, topSpeed * cautionSpeed, cautionRequired);

    const float now = Time::time();
    // Noise of about 0 to 1 is stretched to -1 to 1, so with the default distance the aim point
    // drifts up to about 5 to either side. An overtake replaces this drift with its own fixed
    // offset.
    const float offset = aiState == AiState::Overtaking
                             ? avoidOffset
                             : maxWanderDistance * (2.f * Mathf::PerlinNoise(now * wanderRate, randomValue) - 1.f);
    offsetTargetPos = target->position() + target->right() * offset;

    throttleSensitvity = requiredSpeed < currentSpeed ? brakeSensitivity : accelerationSensitivity;
    // Example: 5 below the required speed gives full throttle at sensitivity 1 but 0.5 at 0.1. A
    // negative result is a wish to brake.
    throttle = std::clamp((requiredSpeed - currentSpeed) * throttleSensitvity, -1.f, 1.f);
    // With a wander of 0.1 the factor moves between about 0.9 and 1, so the noise only ever
    // weakens the throttle. It scales braking in the same way.
    throttle *= (1.f - accelerationWander) +
                Mathf::PerlinNoise(now * accelerationFluctationRate, randomValue) * accelerationWander;

    steerVector = self->InverseTransformPoint(offsetTargetPos);
    targetAngle = LocalAngle(steerVector);
    // At a sensitivity of 0.04 the steer is full from 25 degrees on; at the default 0.01 a target
    // 30 degrees off gives 0.3. The sign flips when the boat moves backwards, since the rudder
    // then works the other way.
    newSteer = std::clamp(targetAngle * steerSensitivity, -1.f, 1.f) * SignOf(currentSpeed);

    FeedInput(throttle, throttle, newSteer);
}

// Takes one signed value for both pedals: the positive part becomes gas and the negative part
// brake, so -0.4 gives gas 0 and brake 0.4. During a reverse both are ignored in favour of full
// brake and no gas, with the steer mirrored.
void OpponentControl::FeedInput(float accel, float brake, float steer) {
    float gas = 0.f, brk = 1.f;
    if (!reverse) {
        gas = std::clamp(accel, 0.f, 1.f);
        brk = -std::clamp(brake, -1.f, 0.f);
    } else {
        steer = -steer;
    }
    steer += avoidanceSteer;
    // Sensors sets the term to half of avoidanceSensitivity, so the two additions make up the
    // whole of it: 0.05 twice for the default 0.1. Both come after the mirroring, so a reverse
    // does not flip them.
    const float fed = steer + avoidanceSteer;  // the avoidance term counts twice
    if (car_) {
        car_->motorInput = gas;
        car_->brakeInput = brk;
        car_->steerInput = fed;
        car_->handbrakeInput = 0.f;
    }
    if (vehicle_) {
        vehicle_->throttleInput = gas;
        vehicle_->brakeInput = brk;
        vehicle_->steerInput = fed;
        vehicle_->handbrakeInput = 0.f;
    }
}

// ----------------------------------------------------------- each frame

void OpponentControl::OnAfterFrame() {
    // Thirty looks a second are plenty for a boat covering a metre or two
    // between them, and half the rays of looking every frame at 60 fps.
    if (sensePace_.Due()) Sensors();
    // Runs every frame, even when the rays rest, because its timers add up frame time. It then
    // uses the flags from the last look.
    CheckIfStuck();
}

GameObject* OpponentControl::RacerOf(GameObject* hit) const {
    if (!hit || hit->layer() == Physics::kIgnoreCollisionLayer) return nullptr;
    GameObject* root = hit->transform().root()->gameObject();
    if (root == gameObject() || !root->GetComponent<RaceEntrant>()) return nullptr;
    return root;
}

// True means something solid other than this boat was hit; racer is set only if that was another
// racer. Callers therefore raise the obstacle flag on true but dodge or overtake only when racer
// is not null.
bool OpponentControl::Cast(const Vector3& origin, const Vector3& dir, float length, GameObject*& racer) const {
    racer = nullptr;
    // Nothing but this boat within the ray's bounds: it can hit nothing else.
    const Vector3 end = origin + Math3::Normalized(dir) * length;
    const Vector3 lo = glm::min(origin, end), hi = glm::max(origin, end);
    if (nearKnown_) {
        const bool any = std::any_of(near_.begin(), near_.end(), [&](const auto& b) {
            return Math3::BoundsOverlap(b.first, b.second, lo, hi) && SegmentMeetsBox(origin, end, b.first, b.second);
        });
        if (!any) return false;
    } else if (!Physics::AnySolidInBox(lo, hi, body_.get())) {
        return false;
    }
    RaycastHit hit;
    if (!Physics::Raycast(origin, dir, length, hit)) return false;
    GameObject* g = hit.gameObject();
    if (g && g->transform().IsChildOf(transform())) return false;  // its own hull
    racer = RacerOf(g);
    return true;
}

void OpponentControl::Sensors() {
    // Cleared before the early return below, so open water also ends an earlier dodge.
    avoidanceSteer = 0.f;
    somethingFront = somethingLeft = somethingRight = false;

    const Transform* self = transform();
    const Vector3 origin = self->position() + Vec3::up * sensorHeight;
    const Vector3 fwd = self->forward(), right = self->right(), up = self->up();
    const float half = 0.5f * avoidanceSensitivity;
    const Quaternion toRight = Quat::AngleAxis(30.f, up), toLeft = Quat::AngleAxis(-30.f, up);
    const Vector3 aheadRight = toRight * fwd, aheadLeft = toLeft * fwd;  // the two angled rays
    GameObject* racer = nullptr;

    // Nothing but this boat's own hull near the fan of rays: none of them
    // can hit anything, so none is cast.
    {
        // These ends must cover every ray cast below. Cast skips a ray that meets none of the
        // boxes gathered here, so a ray added or lengthened without its end in this list could
        // miss obstacles.
        const Vector3 ends[] = {origin + fwd * forwardDistance,
                                origin + right * forwardLateralDistance,
                                origin + right * forwardLateralDistance + fwd * forwardDistance,
                                origin - right * forwardLateralDistance,
                                origin - right * forwardLateralDistance + fwd * forwardDistance,
                                origin + aheadRight * angleDistance,
                                origin + aheadLeft * angleDistance,
                                origin + right * sidewayDistance,
                                origin - right * sidewayDistance};
        Vector3 lo = origin, hi = origin;
        for (const Vector3& e : ends) {
            lo = glm::min(lo, e);
            hi = glm::max(hi, e);
        }
        near_.clear();
        // When the query cannot give a full list, nearKnown_ is false and Cast asks the physics
        // about each ray's own box instead.
        nearKnown_ = Physics::SolidBoundsInBox(lo, hi, body_.get(), near_);
        if (nearKnown_ && near_.empty()) return;
    }

    // 1-3: straight ahead, from the middle and from either side.
    if (Cast(origin, fwd, forwardDistance, racer)) {
        somethingFront = true;
        if (racer) {
            overtakeTarget = racer;
            // An attempt already running is not restarted; it just follows the new overtakeTarget
            // from its next frame.
            if (aiState != AiState::Overtaking) StartOvertake();
        }
    }
    if (Cast(origin + right * forwardLateralDistance, fwd, forwardDistance, racer)) somethingFront = true;
    if (Cast(origin - right * forwardLateralDistance, fwd, forwardDistance, racer)) somethingFront = true;
    // 4-5: 30 degrees to the right and to the left.
    if (Cast(origin, aheadRight, angleDistance, racer)) {
        somethingRight = true;
        // Steers away from the side of the hit. Later rays overwrite this value rather than add to
        // it, so with racers on both sides the last ray to hit one decides.
        if (racer) avoidanceSteer = -half;
    }
    if (Cast(origin, aheadLeft, angleDistance, racer)) {
        somethingLeft = true;
        if (racer) avoidanceSteer = half;
    }
    // 6-7: straight out to either side.
    if (Cast(origin, right, sidewayDistance, racer)) {
        somethingRight = true;
        if (racer) avoidanceSteer = -half;
    }
    if (Cast(origin, -right, sidewayDistance, racer)) {
        somethingLeft = true;
        if (racer) avoidanceSteer = half;
    }
}

void OpponentControl::CheckIfStuck() {
    const RaceEntrant* me = entrant();
    if (!me || !me->StillRacing()) return;
    if (currentSpeed > 3.f) {
        stuckTimer = 0.f;
        // Time spent reversing does not count as a clear run. Ten seconds in all above the speed
        // limit, with no slow frame between, wipe the count of reverses.
        if (!reverse && (clearRun += Time::deltaTime()) >= kClearRunSeconds) reversesInARow = 0;
    } else {
        stuckTimer += Time::deltaTime();
        clearRun = 0.f;
        // Backing off needs an obstacle ahead. With the defaults a blocked boat reverses after 2
        // s, while one that is merely stopped waits for the respawn at 4 s. The reverse test keeps
        // a second routine from starting during the first.
        if (stuckTimer >= 2.f && !reverse && somethingFront) {
            if (reversesInARow >= kReversesBeforeRespawn) {
                RespawnRacer();
                return;
            }
            ++reversesInARow;
            StartRoutine(Reverse());
        }
    }
    // The timer keeps running through a reverse until the speed passes 3, so a reverse that frees
    // nothing also ends in a respawn.
    if (stuckTimer >= respawnTime) RespawnRacer();
}

void OpponentControl::RespawnRacer() {
    // Reset before the request, so that a boat that could not be put back waits the full time
    // again instead of asking every frame.
    stuckTimer = 0.f;
    reversesInARow = 0;
    clearRun = 0.f;
    // Without a race to put it back, the boat stays where it is.
    if (RaceEntrant* me = entrant()) me->RespawnOnCourse();
}

Routine OpponentControl::Reverse() {
    reverse = true;
    for (;;) {
        // reverse stays set for about 3 s of game time, and FeedInput reads it on each step. The
        // timer is zeroed on the way out because the next reverse counts from the same member.
        if (reverseTimer >= 3.f) {
            reverseTimer = 0.f;
            reverse = false;
            co_return;
        }
        reverseTimer += Time::deltaTime();
        co_await Wait::Frame();
    }
}

// ----------------------------------------------------------- overtaking

void OpponentControl::StartOvertake() {
    // Two attempts at once would both advance overtakeCounter and halve the time allowed.
    if (overtakeRoutine_) StopRoutine(overtakeRoutine_);  // one attempt at a time
    overtakeRoutine_ = StartRoutine(AttemptOvertake());
}

void OpponentControl::EndAttempt() {
    // Ends the loop in AttemptOvertake at its next check, after the frame it is waiting for.
    overtakeNow = false;
    aiState = AiState::FollowingPath;
    overtakeCounter = 0.f;
}

void OpponentControl::EndOvertake() {
    aiState = AiState::FollowingPath;
    overtakeCounter = 0.f;
}

Routine OpponentControl::AttemptOvertake() {
    aiState = AiState::Overtaking;
    overtakeNow = true;
    while (overtakeNow) {
        overtakeCounter += Time::deltaTime();
        if (overtakeCounter > maxOvertakeTime) {
            EndAttempt();
        } else if (GameObject* other = overtakeTarget.get()) {
            const Vector3 local = transform()->InverseTransformPoint(other->transform().position());
            // Passes on the side away from the other racer: one on the right gives -5 with the
            // default strength, which moves the aim point to the left of the course target. If the
            // racer is gone, the last offset holds until the time limit.
            avoidOffset = -overtakeStrength * SignOf(LocalAngle(local));
        }
        // The time limit above may just have ended the attempt, hence the second look at
        // overtakeNow.
        if (GameObject* other = overtakeTarget.get(); other && overtakeNow) {
            const Vector3 toOther = other->transform().position() - transform()->position();
            const float distance = glm::length(toOther);
            // The pass is done once the other is behind by more than 5; the margin keeps the boat
            // from cutting back across its bow. Beyond 20 in any direction the attempt is given
            // up.
            if (Math3::Angle(transform()->forward(), toOther) > 90.f && distance > 5.f)
                EndAttempt();
            else if (distance > 20.f)
                EndAttempt();
        }
        co_await Wait::Frame();
    }
}

void OpponentControl::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject ? c.gameObject->transform().root()->gameObject() : nullptr;
    if (!other || other == gameObject() || !other->GetComponent<RaceEntrant>()) return;
    const Vector3 toOther = other->transform().position() - transform()->position();
    // Only a racer in the front half is worth passing; a bump from behind or from straight abeam
    // starts nothing.
    if (Math3::Angle(transform()->forward(), toOther) >= 90.f) return;
    overtakeTarget = other;
    if (aiState != AiState::Overtaking) StartOvertake();
}

// ----------------------------------------------------------- zones

void OpponentControl::DelayBreakDisable() { brakezone = false; }

void OpponentControl::EnterBrakezone(Collider* other) {
    if (Brakezone* zone = other ? other->GetComponent<Brakezone>() : nullptr) {
        brakezone = true;
        brakeSpeed = zone->targetSpeed;
    }
}

void OpponentControl::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag("NitroTrigger")) UseMyNitro();
    EnterBrakezone(other);
}

// Setting brakezone again while inside matters when zones follow closely: the delayed call from
// the zone just left would otherwise lift the limit in the next one.
void OpponentControl::OnTriggerStay(Collider* other) { EnterBrakezone(other); }

void OpponentControl::OnTriggerExit(Collider* other) {
    // The speed limit holds for one more second after the zone, until DelayBreakDisable lifts it.
    if (other && other->GetComponent<Brakezone>()) Invoke("DelayBreakDisable", 1.f);
}

}  // namespace game
