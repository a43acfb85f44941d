/*
 * Reads the stored unlock keys and draws the result: a lock on each closed level and a highlight
 * on one level image per difficulty. OnFirstActive asks LevelOpen about levels 2 to 12 of the
 * three difficulties, switches each lock accordingly and counts the open ones. SelectorManager
 * then uses those counts as image indexes.
 */
#include "game/menu/LevelLockCheck.h"

#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

Ref<GameObject>* LevelLockCheck::LockField(int difficulty, int level) {
    Ref<GameObject>* easy[] = {&ELockLevel2, &ELockLevel3, &ELockLevel4,  &ELockLevel5,  &ELockLevel6, &ELockLevel7,
                               &ELockLevel8, &ELockLevel9, &ELockLevel10, &ELockLevel11, &ELockLevel12};
    Ref<GameObject>* medium[] = {&MLockLevel2, &MLockLevel3, &MLockLevel4,  &MLockLevel5,  &MLockLevel6, &MLockLevel7,
                                 &MLockLevel8, &MLockLevel9, &MLockLevel10, &MLockLevel11, &MLockLevel12};
    Ref<GameObject>* hard[] = {&HLockLevel2, &HLockLevel3, &HLockLevel4,  &HLockLevel5,  &HLockLevel6, &HLockLevel7,
                               &HLockLevel8, &HLockLevel9, &HLockLevel10, &HLockLevel11, &HLockLevel12};
    // Level 1 has no lock, so level 2 sits at index 0 and level 12 at index 10, the last of
    // eleven.
    if (level < 2 || level > 12) return nullptr;
    switch (difficulty) {
        case 0:
            return easy[level - 2];
        case 1:
            return medium[level - 2];
        case 2:
            return hard[level - 2];
        default:
            return nullptr;
    }
}

GameObject* LevelLockCheck::LockOf(int difficulty, int level) const {
    // The cast lets this const lookup share LockField's tables; the field is only read here.
    Ref<GameObject>* field = const_cast<LevelLockCheck*>(this)->LockField(difficulty, level);
    return field ? field->get() : nullptr;
}

bool LevelLockCheck::LevelOpen(SetupDifficulty difficulty, int level) {
    if (level == 1) return true;
    // Describes the win that opens this level: for level 5 it asks for the key of a win on level
    // 4. Without a key the level counts as closed.
    RaceSetup won;
    won.difficulty = difficulty;
    won.level = level - 1;
    const std::optional<std::string> key = won.NextLevelUnlockKey();
    return key && PrefStore::GetInt(*key) == 1;
}

void LevelLockCheck::OnFirstActive() {
    std::vector<Wire> wires = {Wire::Of("easyImages", easyImages), Wire::Of("mediumImages", mediumImages),
                               Wire::Of("hardImages", hardImages)};
    // Builds the field names for the report: d = 1 and level = 4 give "MLockLevel4".
    for (int d = 0; d < 3; ++d)
        for (int level = 2; level <= 12; ++level)
            wires.push_back(Wire::Of(std::string(1, "EMH"[d]) + "LockLevel" + std::to_string(level), LockOf(d, level)));
    ReportUnwired(*this, "LevelLockCheck", wires);
    // Level 1 is not counted, which makes the count an index: with levels 2 and 3 open it is 2,
    // the image of level 3. This relies on levels opening in order.
    easyHighlighterCounter = mediumHighlighterCounter = hardHighlighterCounter = 0;
    int* counters[] = {&easyHighlighterCounter, &mediumHighlighterCounter, &hardHighlighterCounter};
    for (int d = 0; d < 3; ++d)
        for (int level = 2; level <= 12; ++level) {
            const bool open = LevelOpen(static_cast<SetupDifficulty>(d), level);
            SetActive(LockOf(d, level), !open);
            if (open) ++*counters[d];
        }
    SelectorManager(easyHighlighterCounter, mediumHighlighterCounter, hardHighlighterCounter);
}

void LevelLockCheck::SelectorManager(int easy, int medium, int hard) {
    auto mark = [this](std::vector<Ref<Image>>& images, int index) {
        // An index past the end of a shorter or empty list marks nothing.
        if (index < 0 || index >= static_cast<int>(images.size())) return;
        if (Image* image = images[static_cast<size_t>(index)].get()) image->sprite = selectorSprite;
    };
    mark(easyImages, easy);
    mark(mediumImages, medium);
    mark(hardImages, hard);
}

}  // namespace game
