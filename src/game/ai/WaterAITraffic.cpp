/*
 * Drives the boat in two stages each frame: Sense turns the ray casts into ApplyBrakes and
 * PlayerAhead, then Move turns the brake state into speed, position and heading along the path.
 * Sense has to run first because Move reads the flag it has just set. Warnings run beside this on
 * delayed calls made by name, which Sense withdraws through CancelWarning. Contact with the player
 * sets stop and Colliding, and StartMoving clears stop some time after the contact has ended.
 */
#include "game/ai/WaterAITraffic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {

// Below this horizontal distance to its target a boat keeps its heading: the
// direction to a point it already stands on means nothing.
constexpr float kMinTurnDistance = 1e-3f;

// The rays see what racers' rays see and the ambient layer ("Ignore
// Raycast"), where the traffic boats and the floating props sit.
constexpr int kSensorLayers = Physics::DefaultRaycastLayers | (1 << Physics::kIgnoreRaycastLayer);

// An empty tag matches nothing, so a PlayerTag or AITrafficTag left unset turns that reaction off.
bool Tagged(const GameObject* g, const std::string& tag) { return g && !tag.empty() && g->CompareTag(tag); }

// The object a ray or a contact met, or the body it belongs to, carries the tag.
bool HitTagged(const Collider* c, const std::string& tag) {
    if (!c) return false;
    if (Tagged(c->gameObject(), tag)) return true;
    const Rigidbody* rb = c->attachedRigidbody();
    return rb && Tagged(rb->gameObject(), tag);
}

bool ContactTagged(const Collision& c, const std::string& tag) {
    return Tagged(c.gameObject, tag) || (c.rigidbody && Tagged(c.rigidbody->gameObject(), tag));
}

}  // namespace

WaterAITraffic::WaterAITraffic() {
    // The delayed calls go by these names, so each string must stay the same as in the Invoke,
    // CancelInvoke and IsInvoking calls below.
    Bind("HeadlightOn", &WaterAITraffic::HeadlightOn);
    Bind("HornPlay", &WaterAITraffic::HornPlay);
    Bind("StartMoving", &WaterAITraffic::StartMoving);
}

void WaterAITraffic::GetPath() {
    path.clear();
    GameObject* group = PathGroup.get();
    if (!group) return;
    group->Visit(false, [&](GameObject& g) {
        // Visit also hands over the group itself, which is not a point. The points keep the order
        // in which they are visited.
        if (&g != group) path.emplace_back(&g);
        return true;
    });
}

void WaterAITraffic::Warn(float headlightDelay, float hornDelay) {
    Invoke("HeadlightOn", headlightDelay);
    Invoke("HornPlay", hornDelay);
    // Stays set after both calls have run, until the next CancelWarning.
    warned_ = true;
}

void WaterAITraffic::CancelWarning() {
    // Sense comes here in every clear frame, so the usual case has to end at once.
    if (!warned_) return;
    CancelInvoke("HeadlightOn");
    CancelInvoke("HornPlay");
    warned_ = false;
}

void WaterAITraffic::HeadlightOn() { StartRoutine(TurnOnHeadLights()); }

void WaterAITraffic::HornPlay() {
    if (AudioSource* a = horn.get()) a->Play();
}

void WaterAITraffic::StartMoving() {
    // Still touching the player, so try again later. If contact ends at 0 s, resumes at 4 s and
    // lasts, the call at 6 s only books another for 12 s.
    if (Colliding) {
        Invoke("StartMoving", kRestartDelay);
        return;
    }
    ApplyBrakes = false;
    stop = false;
}

bool WaterAITraffic::PathUsable() const {
    const int n = static_cast<int>(path.size());
    // Checks the indices but not the entries: a point whose object is gone still passes, and Move
    // tests for that itself.
    return n > 0 && currentPathObject >= 0 && currentPathObject < n && RestartingPoint >= 0 && RestartingPoint < n;
}

void WaterAITraffic::OnFirstActive() {
    horn = GetComponent<AudioSource>();
    GetPath();
}

void WaterAITraffic::OnFrame() {
    Sense();
    // Move indexes the path without bounds checks, so it must not run unless this holds. Sensing
    // goes on either way.
    if (!PathUsable()) {
        if (!loggedBadPath_)
            Log::Warning("WaterAITraffic on \"{}\": path of {} points, current point {}, restart point {}: not moving",
                         objectName(), path.size(), currentPathObject, RestartingPoint);
        loggedBadPath_ = true;
        return;
    }
    Move(Time::deltaTime());
}

void WaterAITraffic::Sense() {
    // Braking is decided afresh each frame. A hit on something with neither tag leaves it off and
    // PlayerAhead as it was.
    ApplyBrakes = false;
    Transform* t = transform();
    const Vector3 p = t->position(), f = t->forward(), r = t->right();
    MiddleRayCastposition = p + f * SensorOrigin;
    MiddleRayCastposition.y += SensorHeight;
    // The side rays start beside the hull, whichever way the boat heads.
    LeftRayCastPosition = p + r * SensorOrigin - r * LeftAndRightSensorAngle;
    RightRaycastPostion = p + r * SensorOrigin + r * LeftAndRightSensorAngle;
    RightRaycastPostion.y += SensorHeight;

    const Vector3 origins[3] = {MiddleRayCastposition, LeftRayCastPosition, RightRaycastPostion};
    // One box round the three rays: when nothing solid but the boat itself
    // is in it, no ray can hit anything.
    Vector3 lo = origins[0], hi = origins[0];
    for (const Vector3& o : origins) {
        // Taking both ends of each ray keeps lo below hi on whichever heading. A ray from z = 10
        // toward negative z with length 6 ends at 4, which gives lo 4 and hi 10.
        lo = glm::min(lo, glm::min(o, o + f * SensorLength));
        hi = glm::max(hi, glm::max(o, o + f * SensorLength));
    }
    const Rigidbody* own = GetComponent<Rigidbody>();
    bool hitSomething = false;
    if (SensorLength > 0.f && Physics::AnySolidInBox(lo, hi, own)) {
        for (const Vector3& o : origins) {
            RaycastHit hit;
            if (!Physics::Raycast(o, f, SensorLength, hit, kSensorLayers)) continue;
            hitSomething = true;
            if (HitTagged(hit.collider, PlayerTag)) {
                ApplyBrakes = true;
                PlayerAhead = true;
            } else if (HitTagged(hit.collider, AITrafficTag)) {
                CancelWarning();
                ApplyBrakes = true;
                PlayerAhead = false;
            }
            // The first ray to hit, in the order middle, left, right, decides alone; the later
            // ones are not cast.
            break;
        }
    }
    // While stop is set, an empty view keeps PlayerAhead and any pending warning. They are reset
    // in the first empty frame after StartMoving has cleared it.
    if (!hitSomething && !stop) {
        CancelWarning();
        ApplyBrakes = false;
        PlayerAhead = false;
    }
}

void WaterAITraffic::Move(float dt) {
    Transform* t = transform();
    Vector3 p = t->position();
    const int n = static_cast<int>(path.size());
    if (GameObject* w = path[static_cast<size_t>(currentPathObject)].get()) {
        const Vector3 wp = w->transform().position();
        // Arrival is judged on the horizontal plane, so a point's height does not matter.
        if (std::hypot(wp.x - p.x, wp.z - p.z) <= DistanceFromWaypoint) {
            // With 4 points, reaching index 3 makes it 4, which wraps to RestartingPoint. The boat
            // then stands on its target, so it neither moves nor turns this frame, and with the
            // default radius the next frame moves on to the following point.
            if (++currentPathObject >= n) {
                currentPathObject = RestartingPoint;
                if (GameObject* back = path[static_cast<size_t>(RestartingPoint)].get()) {
                    p = back->transform().position();
                    t->SetPosition(p);
                }
            }
        }
    }

    // The default SensorLength of 6 at 60 frames per second takes off a tenth of the speed per
    // braking frame, but closes only 1/150 of the gap to carSpeed when speeding up, so braking is
    // 15 times as quick.
    if (ApplyBrakes)
        currentSpeed = Mathf::Lerp(currentSpeed, 0.f, dt * SensorLength);
    else
        currentSpeed = Mathf::Lerp(currentSpeed, carSpeed, dt * SensorLength / 15.f);

    // Switch the light only when its state differs, not every frame.
    if (GameObject* light = BreakLight.get(); light && light->activeSelf() != ApplyBrakes)
        light->SetActive(ApplyBrakes);

    GameObject* w = path[static_cast<size_t>(currentPathObject)].get();
    // Without a target object the boat stays put, though its speed and brake light have been
    // updated.
    if (!w) return;
    const Vector3 wp = w->transform().position();
    // The target takes the boat's own height, so only the jump back to RestartingPoint changes y.
    t->SetPosition(Math3::MoveTowards(p, {wp.x, p.y, wp.z}, currentSpeed * dt));

    // Turn about the vertical axis only, toward the target's horizontal direction.
    const Vector3 flat{wp.x - p.x, 0.f, wp.z - p.z};
    if (glm::length(flat) <= kMinTurnDistance) return;
    const Quaternion q = Quat::LookRotation(flat);
    // Dropping x and z leaves only the turn about the vertical axis. That shortens the quaternion,
    // hence the normalizing.
    const Quaternion yawOnly = glm::normalize(Quaternion(q.w, 0.f, q.y, 0.f));
    const Quaternion now = t->rotation();
    // The absolute value is needed because q and -q are the same rotation.
    if (std::fabs(glm::dot(now, yawOnly)) > 1.f - 1e-9f) return;  // already on its heading
    // Turns by a fraction of the angle that is left, so the turn slows as the boat nears its
    // heading.
    t->SetRotation(Quat::Slerp(now, yawOnly, dt * damping));
}

void WaterAITraffic::OnCollisionEnter(const Collision& c) {
    // Contacts are matched against the fixed tag "Player", not the PlayerTag field the rays use.
    if (!ContactTagged(c, "Player")) return;
    stop = true;
    Colliding = true;
    ApplyBrakes = true;
}

void WaterAITraffic::OnCollisionExit(const Collision& c) {
    if (!ContactTagged(c, "Player")) return;
    Colliding = false;
    // Several contacts may end within one delay; the check keeps a single restart pending.
    if (!IsInvoking("StartMoving")) Invoke("StartMoving", kRestartDelay);
}

Routine WaterAITraffic::TurnOnHeadLights() {
    // The player may have left during the headlight delay. This is read only once, so a sequence
    // that has begun runs to its end.
    if (!PlayerAhead) co_return;
    // On, off, on, off, half a second apart.
    const bool steps[] = {true, false, true, false};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Fetched again at each step, since the object may go away during a wait.
        if (GameObject* h = Headlight.get()) h->SetActive(steps[i]);
        if (i + 1 < std::size(steps)) co_await Wait::Seconds(0.5f);
    }
}

}  // namespace game
