/*
 * Plays one classic race from the boot scene to the end panel. As in Autoplay, the constructor
 * plans all steps and BotPlan::Update runs them frame by frame, but scenes past the main menu are
 * recognised by name instead of build index. The lock check stores the score and the go signal
 * stores the time; Report subtracts both from the values at the end. The race number picks one
 * entry of the level table, which supplies the button path, the scene name and the unlock counter.
 */
#include "ClassicAutoplay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiPointer.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/LevelData.h"
#include "game/legacy/gamefinishscript.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/WaypointDriver.h"
#include "scenes/LegacyRaceSceneBuilder.h"

namespace tiderunner {

using namespace engine;

namespace {
// 1800 frames, 30 seconds of game time. A click on a missing button fails sooner, after 60 frames.
constexpr int kMenuPatience = 60 * 30;
// 36000 frames, ten minutes of game time, granted separately to the wait for the go signal and the
// wait for the end panel.
constexpr int kRacePatience = 60 * 60 * 10;

bool Active(const std::string& path) { return GameObject::Find(path) != nullptr; }
}  // namespace

// `race` must be 1..6, because Plan and Report use race - 1 as an index without checking it.
ClassicAutoplay::ClassicAutoplay(int race, std::chrono::steady_clock::time_point started)
    : BotPlan(started), race_(race) {
    Plan();
}

void ClassicAutoplay::Click(const std::string& path) { BotPlan::Click(path, kMenuPatience); }

void ClassicAutoplay::Plan() {
    // Race 1 is entry 0 of the table.
    const scenes::LegacyLevel& level = scenes::LegacyLevels()[static_cast<size_t>(race_ - 1)];
    Then(
        "wait for the menu",
        [] {
            return SceneManager::activeBuildIndex() == 1 && !Active("Canvas/LoadingPanel") ? Step::Done : Step::Wait;
        },
        kMenuPatience);
    // One step per dialog, so a dialog has a frame to close before the next is looked for.
    for (const char* dialog : {"Canvas/PrivacyDialog/Box/AcceptButton", "Canvas/PlayerNamePanel/Box/StartButton",
                               "Canvas/DailyRewradPanel/Box/ClaimButton"}) {
        const std::string button = dialog;
        Then(
            "answer " + button,
            [button] {
                // A dialog that is not showing counts as answered, since a player who has launched
                // the game before may not see it.
                if (GameObject* g = GameObject::Find(button)) UiPointer::ClickObject(g);
                return Step::Done;
            },
            kMenuPatience);
    }
    Click("Canvas/MenuPanel/ClassicButton");
    Then(
        "wait for the classic menu",
        [] { return SceneManager::activeName() == scenes::kLegacyMenuName ? Step::Done : Step::Wait; }, kMenuPatience);
    Click("Canvas/MenuPanel/PlayButton");
    Click("Canvas/ShipSelectionPanel/SelectButton");
    // List A, level 1 gives "Canvas/ModePanel/ListA/Level1".
    const std::string button = fmt::format("Canvas/ModePanel/List{}/Level{}", level.list, level.level);
    Then(
        "check the level lock",
        [this, button, level] {
            if (Active(button + "/Lock")) Fail(fmt::format("classic race {} is locked", level.scene));
            // The baseline for score=+N, taken before the race can add anything.
            scoreBefore_ = PrefStore::GetInt(game::keys::Score);
            return Step::Done;
        },
        kMenuPatience);
    Click(button);
    const std::string scene = level.scene;
    Then(
        "wait for the race", [scene] { return SceneManager::activeName() == scene ? Step::Done : Step::Wait; },
        kMenuPatience);
    // CountTime turning true is taken as the go signal. goTime_ is stored in the same step, so the
    // reported time leaves out loading and countdown.
    Then(
        "wait for the go signal",
        [this] {
            game::GameManager* gm = FindObjectOfType<game::GameManager>();
            if (!gm || !gm->CountTime) return Step::Wait;
            goTime_ = Time::time();
            return Step::Done;
        },
        kRacePatience);
    Then(
        "let the ship drive the checkpoint path",
        [this] {
            game::GameManager* gm = FindObjectOfType<game::GameManager>();
            GameObject* ship = gm ? gm->CurrentPlayerVehicle.get() : nullptr;
            // The comma runs Fail first and then returns Wait; Update ends the run whatever step
            // value comes back.
            if (!ship || !gm->levelDataScript) return Fail("the race has no player ship"), Step::Wait;
            // Added after the go signal, so the ship gets its driver once the race clock is
            // running.
            auto* driver = ship->AddComponent<platform::WaypointDriver>();
            driver->route = gm->levelDataScript->checkWaypoint;
            return Step::Done;
        },
        kMenuPatience);
    // Either panel ends the wait. A lost race is therefore still a completed bot run, reported
    // with complete=0.
    Then(
        "wait for the end panel",
        [this] {
            if (!Active("WavoCanvas/LevelComplete") && !Active("WavoCanvas/LevelFailed")) return Step::Wait;
            Report();
            return Step::Done;
        },
        kRacePatience);
}

// Must run while the end panel is showing, since the panel decides both place and complete. A
// missing GameManager gives 0 racers and a missing finish script gives place 0 on a failed level.
void ClassicAutoplay::Report() {
    const scenes::LegacyLevel& level = scenes::LegacyLevels()[static_cast<size_t>(race_ - 1)];
    game::GameManager* gm = FindObjectOfType<game::GameManager>();
    game::gamefinishscript* finish = FindObjectOfType<game::gamefinishscript>();
    // Shipscontrol holds the rivals, so the player adds one: three rivals make 4 racers.
    const int racers = gm && gm->levelDataScript ? 1 + static_cast<int>(gm->levelDataScript->Shipscontrol.size()) : 0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart()).count();
    // The two level lists keep separate unlock counters.
    const char* counter = level.list == 'A' ? game::keys::levelslockAA : game::keys::levelslockBB;
    Succeed(
        fmt::format("classic: race={} level={} rings={} ship={} place={}/{} time={} score=+{} complete={} unlocked={} "
                    "realtime={:.0f}",
                    level.scene, level.level, level.rings ? 1 : 0, PrefStore::GetInt(game::keys::selectcar),
                    Active("WavoCanvas/LevelComplete") ? 1 : (finish ? finish->count : 0), racers,
                    game::GameManager::FormatClock(Time::time() - goTime_),
                    PrefStore::GetInt(game::keys::Score) - scoreBefore_, Active("WavoCanvas/LevelComplete") ? 1 : 0,
                    PrefStore::GetInt(counter), wall > 0 ? Time::unscaledTime() / wall : 0.0));
}

}  // namespace tiderunner
