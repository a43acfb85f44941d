/*
 * Decides on each activation, from the scene index and the stored progress, whether to schedule
 * the finger. Progress 0 counts only in scene 2 and progress 1 only in scene 3, so scene 3 shows
 * nothing until the first hint has been used.
 */
#include "game/boat/CheckNosBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

CheckNosBtn::CheckNosBtn() { Bind("DelaySetNOs", &CheckNosBtn::DelaySetNOs); }

void CheckNosBtn::OnActivate() {
    const int scene = SceneManager::GetActiveScene().buildIndex();
    const int seen = PrefStore::GetInt(keys::NosTutDB);
    if (scene == 2) {
        if (seen == 0) {
            // Stored when the hint is scheduled, not when it appears, so reactivating the object
            // does not schedule it twice.
            PrefStore::SetInt(keys::NosTutDB, 1);
            Invoke("DelaySetNOs", kHintDelay);
        }
    } else if (scene == 3) {
        if (seen == 1) {
            PrefStore::SetInt(keys::NosTutDB, 2);
            Invoke("DelaySetNOs", kHintDelay);
        }
    } else if (FinguiringObjj) {
        FinguiringObjj->SetActive(false);
    }
}

// Keeps a pending hint from appearing after the object has been switched off.
void CheckNosBtn::OnDeactivate() { CancelInvoke("DelaySetNOs"); }

void CheckNosBtn::DelaySetNOs() {
    if (FinguiringObjj) FinguiringObjj->SetActive(true);
}

}  // namespace game
