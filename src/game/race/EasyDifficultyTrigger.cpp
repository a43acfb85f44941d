/*
 * Reads the stored difficulty when first active and passes it to Show, which compares it with each
 * group's index, so at most one group is switched on.
 */
#include "game/race/EasyDifficultyTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

void EasyDifficultyTrigger::Show(int difficulty) {
    const engine::Ref<engine::GameObject>* groups[3] = {&EasyDifficultyObj, &MediumDifficultyObj, &HardDifficultyObj};
    for (int k = 0; k < 3; ++k) engine::SetActive(*groups[k], k == difficulty);
}

void EasyDifficultyTrigger::OnFirstActive() { Show(engine::PrefStore::GetInt(keys::DifficultyDb)); }

}  // namespace game
