/*
 * Hides its object on activation when the stored tutorial value is 1, and otherwise leaves it
 * shown.
 */
#include "game/decor/TutIconScriptt.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void TutIconScriptt::OnActivate() {
    if (PrefStore::GetInt(keys::TutDB) == 1) gameObject()->SetActive(false);
}

}  // namespace game
