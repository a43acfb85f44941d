#include "game/decor/shrkAnimationScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

void shrkAnimationScript::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // The boat tagged "Player" may carry its colliders on child objects.
    const Rigidbody* body = other->attachedRigidbody();
    if (!other->gameObject()->CompareTag("Player") && !(body && body->gameObject()->CompareTag("Player"))) return;
    if (GameObject* shark = Shark.get()) shark->SetActive(true);
}

}  // namespace game
