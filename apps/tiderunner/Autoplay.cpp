/*
 * Plays one race through the menu's own buttons. The constructor lays out the whole run as a list
 * of steps, and BotPlan::Update tries the current step after a frame until it is done, or until
 * Fail or Succeed ends the run. Steps pass data on through members: the lock check stores the cash
 * that the result line later subtracts, and the wait for the result samples the checkpoint clock.
 * The boat choice is settled while planning, so the stored selection must be readable before the
 * object is built.
 */
#include "Autoplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiPointer.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceSetup.h"
#include "game/race/Statistics.h"
#include "game/state/PrefKeys.h"

namespace tiderunner {

using namespace engine;

namespace {
// Frames a step may wait before the bot gives up (game time at 60 frames a second).
constexpr int kMenuPatience = 60 * 30;
// 60 * 60 * 30 is 108000 frames, 30 minutes of game time. BotPlan restarts its frame count after a
// finished step, so this limits one step and not the race steps together.
constexpr int kRacePatience = 60 * 60 * 30;

// The index is the raceType value, so this table and kTypeButtons must keep the same order.
const char* const kRaceTypes[] = {"circuit", "checkpoints", "knockout"};
const char* const kDifficulties[] = {"easy", "medium", "hard"};
const char* const kTypeButtons[] = {"Canvas/RaceModesPanel/CircuitButton", "Canvas/RaceModesPanel/CheckpointButton",
                                    "Canvas/RaceModesPanel/LapKnockoutButton"};
// Indexed by difficulty, in step with kDifficulties and kLevelPanels.
const char* const kDifficultyButtons[] = {"Canvas/RaceDifficultyPanel/EasyButton",
                                          "Canvas/RaceDifficultyPanel/MediumButton",
                                          "Canvas/RaceDifficultyPanel/HardButton"};
const char* const kLevelPanels[] = {"Canvas/EasyRaceSelectionPanel", "Canvas/MediumRaceSelectionPanel",
                                    "Canvas/HardRaceSelectionPanel"};

bool Active(const std::string& path) { return GameObject::Find(path) != nullptr; }

// Boat 1 counts as owned without a purchase record. The range test comes before the key lookup, so
// a number outside 1..9 gives false without indexing the key table.
bool BoatOwned(int boat) {
    return boat == 1 || (boat >= 2 && boat <= 9 && PrefStore::GetInt(game::keys::BoatPurchased[boat]) == 1);
}

// Null when no Statistics belongs to the player; the hand-over step treats that as a failure,
// while the result line falls back to place 0.
game::Statistics* PlayerStats() {
    for (game::Statistics* s : FindObjectsOfType<game::Statistics>(true))
        if (s->IsPlayer()) return s;
    return nullptr;
}
}  // namespace

// `out` is written only on a match: "knockout" stores 2, an unknown name leaves the caller's value
// as it was.
bool ParseRaceType(const std::string& name, int& out) {
    for (int i = 0; i < 3; ++i)
        if (name == kRaceTypes[i]) return out = i, true;
    return false;
}
bool ParseDifficulty(const std::string& name, int& out) {
    for (int i = 0; i < 3; ++i)
        if (name == kDifficulties[i]) return out = i, true;
    return false;
}
const char* RaceTypeName(int t) { return t >= 0 && t < 3 ? kRaceTypes[t] : "?"; }
// Being knocked out outranks the place, so a knocked-out boat is "out" even at place 1. A finish
// in place 2 is "lost".
const char* RaceResultName(bool finished, bool knockedOut, int place) {
    if (knockedOut) return "out";
    return finished && place == 1 ? "win" : "lost";
}
const char* DifficultyName(int d) { return d >= 0 && d < 3 ? kDifficulties[d] : "?"; }

Autoplay::Autoplay(AutoplaySetup setup, std::chrono::steady_clock::time_point started)
    : BotPlan(started), setup_(setup) {
    Plan();
}

// The entry keeps the patience_ of this moment, so a later change of patience_ affects just the
// steps planned after it.
void Autoplay::Then(std::string what, Action action) { BotPlan::Then(std::move(what), std::move(action), patience_); }

void Autoplay::Click(const std::string& path) { BotPlan::Click(path, patience_); }

void Autoplay::ClickIfActive(const std::string& panel, const std::string& button) { ClickIfActive({{panel, button}}); }

// Needs at least one pair, since the first panel names the step. The list is captured by value
// because the step runs long after this call returns.
void Autoplay::ClickIfActive(std::vector<std::pair<std::string, std::string>> dialogs) {
    Then("answer " + dialogs.front().first, [dialogs] {
        // A dialog is looked up after the clicks before it, so one that opens at once behind an
        // answered dialog is still caught. Absent dialogs are skipped and the step is done either
        // way.
        for (const auto& [panel, button] : dialogs)
            if (GameObject* g = GameObject::Find(panel + "/" + button); g && Active(panel)) UiPointer::ClickObject(g);
        return Step::Done;
    });
}

// Planning order is playing order. raceType and difficulty index the button tables directly, so
// both must be 0..2 here.
void Autoplay::Plan() {
    patience_ = kMenuPatience;
    Then("wait for the menu", [] {
        return SceneManager::activeBuildIndex() == 1 && !Active("Canvas/LoadingPanel") ? Step::Done : Step::Wait;
    });
    // First-launch dialogs, top first, answered as a player would.
    ClickIfActive("Canvas/PrivacyDialog", "Box/AcceptButton");
    ClickIfActive("Canvas/PlayerNamePanel", "Box/StartButton");
    // Enough saved cash for a boat not owned yet raises a notice under the
    // daily reward, answered in the same step (a step more would shift the race).
    ClickIfActive({{"Canvas/DailyRewradPanel", "Box/ClaimButton"}, {"Canvas/NewBoatUnlockMSG", "Box/CrossButton"}});

    // The garage first, when the chosen boat is owned and not yet selected.
    const int selected = game::RaceSetup::Read().MenuBoat();
    // Falling back to the selected boat makes the next test false, which skips the garage, and
    // lets the result line name the boat that really raced.
    if (setup_.boat != selected && !BoatOwned(setup_.boat)) {
        Log::Warning("autoplay: boat {} is not owned; racing boat {}", setup_.boat, selected);
        setup_.boat = selected;
    }
    if (setup_.boat != selected) {
        Click("Canvas/MenuPanel/GarageButton");
        // Counts on the Next button wrapping from boat 9 to boat 1. From boat 8 to boat 2 it is (2
        // - 8 + 9) % 9 = 3 clicks: 9, 1, 2. Adding 9 keeps the remainder from going negative.
        for (int i = 0; i < (setup_.boat - selected + 9) % 9; ++i) Click("Canvas/BoatSelectionPanel/BoatNextBtn");
        Click("Canvas/BoatSelectionPanel/BoatSelectBtn");
    }
    Click("Canvas/MenuPanel/PlayButton");
    Click(kTypeButtons[setup_.raceType]);
    // The rules panel opens on 2 laps and 5 racers.
    for (int l = 2; l < setup_.laps; ++l) Click("Canvas/RaceRulesPanel/LapPlusButton");
    // 5 laps take three plus clicks and 3 boats take two minus clicks; 2 laps and 5 boats take
    // none.
    for (int b = 5; b > setup_.boats; --b) Click("Canvas/RaceRulesPanel/RacerMinusButton");
    Click("Canvas/RaceRulesPanel/NextButton");
    Click(kDifficultyButtons[setup_.difficulty]);
    // Difficulty 1 and level 7 give "Canvas/MediumRaceSelectionPanel/Level7".
    const std::string levelButton =
        std::string(kLevelPanels[setup_.difficulty]) + "/Level" + std::to_string(setup_.level);
    // Must run before the level is clicked, as a lock is reported here by name. After Fail the
    // returned Done has no effect: Update sees that the run is over and stops.
    Then("check the level lock", [this, levelButton] {
        if (Active(levelButton + "/Lock"))
            Fail(fmt::format("level {} is locked on {}", setup_.level, DifficultyName(setup_.difficulty)));
        // Read after the daily reward step, so a reward claimed there is not counted as race
        // winnings.
        cashBefore_ = PrefStore::GetInt(game::keys::CashDB);
        return Step::Done;
    });
    Click(levelButton);
    patience_ = kRacePatience;  // loading, countdown and the race itself
    // Level scenes follow the menu at index 1: level 1 is index 2, level 12 is index 13.
    Then("wait for the level",
         [this] { return SceneManager::activeBuildIndex() == setup_.level + 1 ? Step::Done : Step::Wait; });
    Then("wait for the start word", [this] {
        // The level scene was already reached, so index 1 means the race was dropped. Failing now
        // saves waiting out the 30 minutes.
        if (SceneManager::activeBuildIndex() == 1) {
            Fail(fmt::format("level {} could not be raced: the game went back to the menu", setup_.level));
            return Step::Wait;
        }
        game::RaceManager* rm = game::RaceManager::instance.get();
        return rm && rm->raceStarted ? Step::Done : Step::Wait;
    });
    Then("hand the boat to its AI driver", [this] {
        game::Statistics* player = PlayerStats();
        if (!player) {
            Fail("the race has no player boat");
            return Step::Wait;
        }
        player->AIMode();
        return Step::Done;
    });
    // The clock is sampled before the state is tested, so the frame that ends the race is looked
    // at too.
    Then("wait for the result screen", [this] {
        game::RaceManager* rm = game::RaceManager::instance.get();
        if (!rm) return Step::Wait;
        game::Statistics* player = Player();
        if (rm->_raceType == game::RaceType::Checkpoints) WatchCheckpointClock(player);
        const auto state = rm->_raceState;
        if (state != game::RaceState::Complete && state != game::RaceState::KnockedOut) return Step::Wait;
        if (rm->_raceType == game::RaceType::Checkpoints) ReportCheckpointClock();
        // realtime is game seconds per wall second since the program began: 120 s of game time in
        // 4 s gives 30.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart()).count();
        const double gameSeconds = Time::unscaledTime();
        Succeed(
            fmt::format("race: level={} type={} laps={} boats={} difficulty={} boat={} place={}/{} time={} "
                        "cash=+{} next={} result={} realtime={:.0f}",
                        setup_.level, RaceTypeName(setup_.raceType), rm->totalLaps, rm->totalRacers,
                        DifficultyName(setup_.difficulty), setup_.boat, player ? player->rank : 0, rm->totalRacers,
                        game::RaceManager::FormatTime(player ? player->totalTimeCounter : 0.f),
                        PrefStore::GetInt(game::keys::CashDB) - cashBefore_, PrefStore::GetInt(game::keys::Next),
                        player ? RaceResultName(player->finishedRace, player->knockedOut, player->rank) : "lost",
                        wall > 0 ? gameSeconds / wall : 0.0));
        return Step::Done;
    });
}

// A failed lookup leaves player_ empty, so the next call searches again.
game::Statistics* Autoplay::Player() {
    if (!player_) player_ = PlayerStats();
    return player_.get();
}

// leastLeft_ starts at 0, which no positive reading could undercut; clockSeen_ therefore lets the
// first reading in unconditionally.
void Autoplay::WatchCheckpointClock(const game::Statistics* player) {
    if (!player || player->finishedRace) return;
    // The clock only grows at a checkpoint, so its lowest reading is the
    // closest call: the time that was left when the boat got there.
    if (!clockSeen_ || player->lapTimeCounter < leastLeft_) {
        leastLeft_ = player->lapTimeCounter;
        // With 3 checkpoints passed, the low reading belongs to the way to checkpoint 4.
        leastBefore_ = player->checkpoint + 1;
        clockSeen_ = true;
    }
    checkpointsPassed_ = player->checkpoint;
}

// Silent when no reading was taken. A reading below zero is shown as 0.00.
void Autoplay::ReportCheckpointClock() const {
    if (!clockSeen_) return;
    Log::Info("autoplay: checkpoints passed={} least time left={:.2f} s before checkpoint {}", checkpointsPassed_,
              std::max(leastLeft_, 0.f), leastBefore_);
}

}  // namespace tiderunner
