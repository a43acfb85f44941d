/*
 * Removes its object on first activation when the stored device class is 1, and otherwise keeps
 * it.
 */
#include "game/decor/DestroyOneGB.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void DestroyOneGB::OnFirstActive() {
    if (PrefStore::GetInt(keys::LowerDvc) == 1) World::Get().Destroy(gameObject());
}

}  // namespace game
