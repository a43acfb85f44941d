#pragma once
// The lock icons and the newest-level highlight of the three level panels,
// drawn once when the menu starts. Whether a press loads a level is the
// menu's own check of the same keys.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/race/RaceSetup.h"

namespace game {

class LevelLockCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> ELockLevel2, ELockLevel3, ELockLevel4, ELockLevel5, ELockLevel6, ELockLevel7,
        ELockLevel8, ELockLevel9, ELockLevel10, ELockLevel11, ELockLevel12;
    engine::Ref<engine::GameObject> MLockLevel2, MLockLevel3, MLockLevel4, MLockLevel5, MLockLevel6, MLockLevel7,
        MLockLevel8, MLockLevel9, MLockLevel10, MLockLevel11, MLockLevel12;
    engine::Ref<engine::GameObject> HLockLevel2, HLockLevel3, HLockLevel4, HLockLevel5, HLockLevel6, HLockLevel7,
        HLockLevel8, HLockLevel9, HLockLevel10, HLockLevel11, HLockLevel12;
    std::vector<engine::Ref<engine::Image>> easyImages, mediumImages, hardImages;  // index 0 = level 1
    std::string selectorSprite = "level_selected";
    int easyHighlighterCounter = 0, mediumHighlighterCounter = 0, hardHighlighterCounter = 0;

    void OnFirstActive() override;
    void SelectorManager(int easy, int medium, int hard);

    // Level 1..12 on a difficulty is open: level 1 always, level N when the
    // key that a win of level N - 1 writes is 1. The menu's level buttons and
    // its achievements ask the same.
    static bool LevelOpen(SetupDifficulty difficulty, int level);

    // The lock icon of a level 2..12 on difficulty 0 easy, 1 medium, 2 hard.
    engine::GameObject* LockOf(int difficulty, int level) const;
    // The field that holds it (for the scene to set); nullptr out of range.
    engine::Ref<engine::GameObject>* LockField(int difficulty, int level);
};

}  // namespace game
