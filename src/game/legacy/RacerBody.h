#pragma once
// Whose contact it was: a racer's colliders sit on children of its body (the
// hull, a bumper), so its tag and its components are on the body's object.
// A collider without a body (a course volume) stands for itself.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

inline engine::GameObject* RacerBody(engine::Collider* c) {
    if (!c) return nullptr;
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return rb->gameObject();
    return c->gameObject();
}

}  // namespace game
