#include "game/ai/CrowdController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

void CrowdController::OnFrame() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return;
    const Rigidbody* body = player->GetComponent<Rigidbody>();
    for (Collider* c : player->GetComponentsInChildren<Collider>(true)) {
        GameObject* g = c->gameObject();
        // The hull: the boat's own solid parts, not riders or triggers.
        if (g == player || c->isTrigger || c->attachedRigidbody() != body) continue;
        g->tag = "crowdcontroller";
    }
    SetEnabled(false);
}

}  // namespace game
