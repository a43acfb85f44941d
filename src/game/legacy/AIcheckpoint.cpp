/*
 * Tracks an AI ship along a checkpoint path and sends back a player who touches the ship. First
 * activation collects the path, each frame advances the counter and target through the shared
 * checkpoint code, and the trigger reads that counter to choose where the player goes.
 */
#include "game/legacy/AIcheckpoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/legacy/LevelData.h"
#include "game/legacy/RacerBody.h"
#include "game/legacy/checkpointa.h"

namespace game {

using namespace engine;

void AIcheckpoint::OnFirstActive() {
    if (LevelData* data = FindObjectOfType<LevelData>())
        PathGroup = data->checkWaypoint;
    else
        Log::Warning("AIcheckpoint: no LevelData in the scene");
    path = checkpointa::CollectPath(PathGroup.get());
    if (!path.empty()) Target = path.front();
}

void AIcheckpoint::OnFrame() { checkpointa::Advance(*gameObject(), path, DstanceFromPoint, counter, Target); }

void AIcheckpoint::OnTriggerEnter(Collider* other) {
    GameObject* racer = RacerBody(other);
    if (!racer || racer == gameObject() || !racer->CompareTag("Player")) return;
    // Back, never on: a player behind this ship goes to its own last point
    // rather than to the ship's.
    int to = counter;
    // With the ship's counter at 7 and the player's at 4, 4 is used; a player without a counter
    // gets the ship's 7.
    if (auto* own = racer->GetComponent<checkpointa>()) to = std::min(to, own->counter);
    checkpointa::PutBack(*racer, path, to);
}

}  // namespace game
