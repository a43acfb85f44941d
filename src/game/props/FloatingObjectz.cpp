/*
 * Pushes a prop up after each frame with a force worked out from its depth and vertical speed,
 * unless PropSleep has parked it. OnFirstActive() checks the heights and starts the repeating
 * RandCall(), which picks the height that later frames divide by. The constructor binds that
 * method to the name used for the repeat.
 */
#include "game/props/FloatingObjectz.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {
// Below the origin, so that a force applied at the origin tends to right a tilted prop.
const Vector3 kCentreOfMass{0.f, -0.3f, 0.f};
}

FloatingObjectz::FloatingObjectz() { Bind("RandCall", &FloatingObjectz::RandCall); }

void FloatingObjectz::RandCall() { RandVar = Random::Range(0, 2); }

void FloatingObjectz::OnFirstActive() {
    // A height of 0 would divide by zero, a negative one pull the prop down.
    usable_ = floatHeight > 0.f && floatHeight2 > 0.f;
    if (!usable_) {
        Log::Warning(
            "FloatingObjectz on \"{}\": float heights {} and {} must both be above 0; the prop gets no "
            "buoyancy",
            objectName(), floatHeight, floatHeight2);
        return;
    }
    RandVar = Random::Range(0, 2);
    InvokeRepeating("RandCall", 2.5f, 1.f);
}

void FloatingObjectz::OnAfterFrame() {
    if (!usable_) return;
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    const Transform* t = transform();
    if (!sleep_.Update(*rb, t->position())) return;
    if (rb->centerOfMass() != kCentreOfMass) rb->SetCenterOfMass(kCentreOfMass);
    const Vector3 a = t->position() + t->TransformDirection(buoyancyCentreOffset);
    // With a height of 2 and no vertical speed, f is 0.5 at 1 above the water, 1 at the surface
    // and 1.5 at 1 below; from 2 above upwards there is no force.
    const float f = 1.f - (a.y - waterLevel) / height();
    if (f > 0.f) rb->AddForceAtPosition(-Physics::gravity() * (f - rb->velocity().y * bounceDamp), a, ForceMode::Force);
}

}  // namespace game
