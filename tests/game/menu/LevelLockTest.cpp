// Level panels: lock icons over closed levels and the highlight on the newest
// open level of each difficulty.
#include "MenuFixture.h"
#include "game/menu/LevelLockCheck.h"

namespace menu_test {

// Builds three difficulties of twelve level buttons each, indexed 0 for easy, 1 for medium and 2
// for hard. Tests write the unlock flags first and then call Build, whose single step lets the
// check set the locks and highlights they examine.
class LevelLocks : public ::testing::Test {
protected:
    void Build() {
        h.Build([this] {
            GameObject* g = h.Create("Levels");
            check = g->AddComponent<game::LevelLockCheck>();
            std::vector<engine::Ref<engine::Image>>* images[] = {&check->easyImages, &check->mediumImages,
                                                                 &check->hardImages};
            // Holds the addresses of the component's separate lock fields so that the loop can
            // fill them. Level 1 has no lock, so the columns start at level 2: level 12 goes to
            // column 10.
            engine::Ref<GameObject>* locks[3][11] = {
                {&check->ELockLevel2, &check->ELockLevel3, &check->ELockLevel4, &check->ELockLevel5,
                 &check->ELockLevel6, &check->ELockLevel7, &check->ELockLevel8, &check->ELockLevel9,
                 &check->ELockLevel10, &check->ELockLevel11, &check->ELockLevel12},
                {&check->MLockLevel2, &check->MLockLevel3, &check->MLockLevel4, &check->MLockLevel5,
                 &check->MLockLevel6, &check->MLockLevel7, &check->MLockLevel8, &check->MLockLevel9,
                 &check->MLockLevel10, &check->MLockLevel11, &check->MLockLevel12},
                {&check->HLockLevel2, &check->HLockLevel3, &check->HLockLevel4, &check->HLockLevel5,
                 &check->HLockLevel6, &check->HLockLevel7, &check->HLockLevel8, &check->HLockLevel9,
                 &check->HLockLevel10, &check->HLockLevel11, &check->HLockLevel12}};
            for (int d = 0; d < 3; ++d)
                for (int level = 1; level <= 12; ++level) {
                    GameObject* button = h.Create("Level" + std::to_string(level), g);
                    auto* image = button->AddComponent<engine::Image>();
                    image->sprite = "level_normal";
                    images[d]->push_back(image);
                    if (level >= 2) {
                        GameObject* lock = h.Create("Lock", button);
                        // Every lock but that of medium level 3 starts visible. That one shows
                        // that the check also switches locks on, since a count of 11 on medium is
                        // impossible without it.
                        lock->SetActive(d == 1 && level == 3 ? false : true);  // authored hidden: must be shown
                        *locks[d][level - 2] = lock;
                    }
                }
        });
        h.Step(1);
    }
    int LocksShown(int d) const {
        int n = 0;
        for (int level = 2; level <= 12; ++level) n += check->LockOf(d, level)->activeSelf() ? 1 : 0;
        return n;
    }
    // Returns the index of the highlighted image, which is the level minus 1, or -1 when there is
    // none. A second highlight fails the test instead of being passed over.
    int Highlighted(const std::vector<engine::Ref<engine::Image>>& images) const {
        int found = -1;
        for (size_t i = 0; i < images.size(); ++i)
            if (images[i]->sprite == check->selectorSprite) {
                EXPECT_EQ(found, -1) << "two highlights";
                found = static_cast<int>(i);
            }
        return found;
    }

    testing_support::SceneHarness h;
    game::LevelLockCheck* check = nullptr;
};

TEST_F(LevelLocks, FreshInstallLocksEverythingButLevelOne) {
    Build();
    // Levels 2 to 12 carry the locks, so 11 means that all are closed.
    for (int d = 0; d < 3; ++d) EXPECT_EQ(LocksShown(d), 11) << d;
    EXPECT_EQ(Highlighted(check->easyImages), 0);
    EXPECT_EQ(Highlighted(check->mediumImages), 0);
    EXPECT_EQ(Highlighted(check->hardImages), 0);
}

TEST_F(LevelLocks, OpenEasyLevelsLoseTheirLocksAndTheNewestIsHighlighted) {
    for (int n = 2; n <= 5; ++n) PrefStore::SetInt(keys::Key(keys::EUnlockedLevel, n), 1);
    Build();
    for (int n = 2; n <= 12; ++n) EXPECT_EQ(check->LockOf(0, n)->activeSelf(), n > 5) << n;
    // The counter is an index too: levels 1 to 5 are open, so the newest one is at 4.
    EXPECT_EQ(check->easyHighlighterCounter, 4);
    EXPECT_EQ(Highlighted(check->easyImages), 4);  // level 5
    EXPECT_EQ(LocksShown(1), 11);
    EXPECT_EQ(LocksShown(2), 11);
    EXPECT_EQ(Highlighted(check->mediumImages), 0);
}

TEST_F(LevelLocks, AllHardLevelsOpenHighlightsLevelTwelve) {
    for (int n = 2; n <= 12; ++n) PrefStore::SetInt(keys::Key(keys::HUnlockedLevel, n), 1);
    PrefStore::SetInt("MUnlockedLevel7", 2);  // only 1 opens a level
    Build();
    EXPECT_EQ(LocksShown(2), 0);
    // 11 is the last index of the twelve images; a counter that went one further would run past
    // the end of the list.
    EXPECT_EQ(check->hardHighlighterCounter, 11);
    EXPECT_EQ(Highlighted(check->hardImages), 11);
    // The stored 2 for medium level 7 must not open it, so all 11 medium locks remain.
    EXPECT_EQ(LocksShown(1), 11);
}

}  // namespace menu_test
