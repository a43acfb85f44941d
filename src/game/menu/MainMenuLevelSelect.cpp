// The level buttons of the three level panels and the loading screen: an open
// level shows the loading panel and loads its scene 3 s later.
#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/device/ActivityIndicator.h"
#include "game/menu/LevelLockCheck.h"
#include "game/menu/MainMenuTiderunnerz.h"

namespace game {

using namespace engine;

void MainMenuTiderunnerz::LevelClick(int level) {
    if (level < 1 || level > 12) return;
    // The menu counts its difficulties from 1; 0 is none chosen.
    const std::optional<SetupDifficulty> difficulty =
        DifficultyCounter >= 1 && DifficultyCounter <= 3
            ? std::optional<SetupDifficulty>(static_cast<SetupDifficulty>(DifficultyCounter - 1))
            : std::nullopt;
    // Level 1 passes even with no difficulty chosen. A later level needs one to look up its key:
    // counter 2 and level 5 ask LevelOpen about medium, level 5.
    if (level >= 2 && (!difficulty || !LevelLockCheck::LevelOpen(*difficulty, level))) return;
    // Scene indexes run one ahead of the levels: level 1 loads scene 2 and level 12 loads scene
    // 13. LoadNewScene reads this field, so it is set before the routine starts.
    LevelLoadCounter = level + 1;
    SetActive(LoadingPanel, true);
    StartRoutine(Load());
    StartRoutine(LoadNewScene());
}

Routine MainMenuTiderunnerz::Load() {
    ActivityIndicator::SetStyle(static_cast<int>(ActivityIndicator::Style::Small));
    co_await Wait::Seconds(0.f);
    ActivityIndicator::Start();
}

Routine MainMenuTiderunnerz::LoadNewScene() {
    // Shown before the wait, so that the banner is up while the loading panel is.
    if (rectAngleBannerAdScript) rectAngleBannerAdScript->ShowRectBanner();
    co_await Wait::Seconds(3.f);
    loading_ = SceneManager::LoadSceneAsync(LevelLoadCounter);
    // Without an operation there is nothing to wait for, and the condition below would dereference
    // null.
    if (!loading_) co_return;
    // The condition reads the member each time it is checked, so loading_ must stay set until the
    // load is done.
    co_await Wait::Until([this] { return loading_->isDone; });
}

// The twelve handlers differ only in the number they pass; all the checks are in LevelClick.
void MainMenuTiderunnerz::Level_1_Click() { LevelClick(1); }
void MainMenuTiderunnerz::Level_2_Click() { LevelClick(2); }
void MainMenuTiderunnerz::Level_3_Click() { LevelClick(3); }
void MainMenuTiderunnerz::Level_4_Click() { LevelClick(4); }
void MainMenuTiderunnerz::Level_5_Click() { LevelClick(5); }
void MainMenuTiderunnerz::Level_6_Click() { LevelClick(6); }
void MainMenuTiderunnerz::Level_7_Click() { LevelClick(7); }
void MainMenuTiderunnerz::Level_8_Click() { LevelClick(8); }
void MainMenuTiderunnerz::Level_9_Click() { LevelClick(9); }
void MainMenuTiderunnerz::Level_10_Click() { LevelClick(10); }
void MainMenuTiderunnerz::Level_11_Click() { LevelClick(11); }
void MainMenuTiderunnerz::Level_12_Click() { LevelClick(12); }

}  // namespace game
