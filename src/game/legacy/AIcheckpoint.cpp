#include "game/legacy/AIcheckpoint.h"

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
    if (racer && racer != gameObject() && racer->CompareTag("Player")) checkpointa::PutBack(*racer, path, counter);
}

}  // namespace game
