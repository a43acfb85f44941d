/*
 * Tracks a boat's progress along an ordered list of points and returns it to the last one passed.
 * OnFirstActive builds the list and picks the first target. Each frame Advance moves counter and
 * Target on together, and then a boat below height 0 is put back. A border contact uses the same
 * counter through PutBack.
 */
#include "game/legacy/checkpointa.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/LevelData.h"

namespace game {

using namespace engine;

std::vector<Ref<GameObject>> checkpointa::CollectPath(GameObject* group) {
    std::vector<Ref<GameObject>> out;
    if (!group) return out;
    group->Visit(false, [&](GameObject& g) {
        if (&g != group) out.emplace_back(&g);
        return true;
    });
    return out;
}

bool checkpointa::PutBack(GameObject& boat, const std::vector<Ref<GameObject>>& path, int counter) {
    // With counter 0 no point has been reached, so there is nowhere to return to; with counter 3
    // the boat goes to path[2]. The upper bound also refuses an empty path.
    if (counter < 1 || counter > static_cast<int>(path.size())) return false;
    GameObject* previous = path[static_cast<size_t>(counter - 1)].get();
    if (!previous) return false;
    boat.transform().SetPosition(previous->transform().position());
    return true;
}

void checkpointa::Advance(const GameObject& boat, const std::vector<Ref<GameObject>>& path, float reach, int& counter,
                          Ref<GameObject>& target) {
    if (!target) return;
    const float d = glm::length(boat.transform().position() - target->transform().position());
    // At most one point is passed per call, and the last index is kept: with four points counter
    // stops at 3.
    if (d <= reach && counter < static_cast<int>(path.size()) - 1) {
        ++counter;
        target = path[static_cast<size_t>(counter)];
    }
}

void checkpointa::OnFirstActive() {
    if (gameObject()->CompareTag("Player")) {
        if (!gamemanagerScript) gamemanagerScript = FindObjectOfType<GameManager>();
        LevelData* data = gamemanagerScript ? gamemanagerScript->levelDataScript.get() : nullptr;
        if (data)
            PathGroup = data->checkWaypoint;
        else
            Log::Warning("checkpointa: no GameManager with a LevelData in the scene");
    }
    path = CollectPath(PathGroup.get());
    if (path.empty()) {
        Log::Warning("checkpointa: {} has no checkpoint path", objectName());
        return;
    }
    Target = path.front();
}

void checkpointa::OnFrame() {
    Advance(*gameObject(), path, DstanceFromPoint, counter, Target);
    if (transform()->position().y < 0.f) PutBack(*gameObject(), path, counter);
}

void checkpointa::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag("Border")) PutBack(*gameObject(), path, counter);
}

}  // namespace game
