// A classic race's timing and its end: the loading panel, the intro flight,
// the picture countdown and the go signal, the cameras, pause, skip, the
// clock, the end panels with their pay and unlocks, the rings and the hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyRace.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/legacy/CarPositioning.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using legacy_test::LegacyRace;
using testing_support::SceneHarness;

namespace {
// Takes an absolute game time, not a duration. It stops at the first step at or past that time, so
// checks sit a little to one side of a change and not exactly on it.
void StepTo(SceneHarness& h, float t) {
    h.StepUntil([t] { return Time::time() >= t; });
}
// The name of the picture the countdown is showing.
std::string Sprite() { return LegacyRace::Hud("StartNumber")->GetComponent<Image>()->sprite; }
}  // namespace

// The state expected at one game time. Released means the go signal has been given: the clock runs
// and the ships may move.
struct Moment {
    float time;
    bool loading, intro, countdown;
    const char* picture;  // nullptr: not checked
    bool released;
};

TEST(ClassicRaceTimeline, LoadingIntroCountdownAndGoAtTheirTimes) {
    SceneHarness h;
    LegacyRace r(h);
    // The samples sit on both sides of the changes: loading ends at about 3.5 s, the intro at 11.5
    // s, and the countdown at 19.5 s. Pictures change every two seconds from 11.5 s, so go comes
    // at 11.5 + 3 × 2 = 17.5 s, and its own picture stays two seconds longer. The times must rise,
    // because stepping cannot go back.
    const std::vector<Moment> moments = {
        {0.1f, true, false, false, nullptr, false},   {3.4f, true, false, false, nullptr, false},
        {3.6f, false, true, false, nullptr, false},   {11.4f, false, true, false, nullptr, false},
        {11.6f, false, false, true, "count3", false}, {13.6f, false, false, true, "count2", false},
        {15.6f, false, false, true, "count1", false}, {17.45f, false, false, true, "count1", false},
        {17.6f, false, false, true, "countGo", true}, {19.45f, false, false, true, "countGo", true},
        {19.7f, false, false, false, nullptr, true},
    };
    for (const Moment& m : moments) {
        StepTo(h, m.time);
        // Names the moment in a failure message, since the checks in this loop are shared by all
        // samples.
        SCOPED_TRACE("t=" + std::to_string(m.time));
        EXPECT_EQ(LegacyRace::Shown("LoadingPanel"), m.loading);
        EXPECT_EQ(r.intro->activeSelf(), m.intro);
        EXPECT_EQ(LegacyRace::Shown("StartNumber"), m.countdown);
        EXPECT_EQ(LegacyRace::Shown("skipbutton"), m.time < 11.5f);
        EXPECT_EQ(LegacyRace::Shown("Dashboard"), m.time > 11.5f);  // the drive HUD comes with the countdown
        EXPECT_EQ(LegacyRace::Shown("TextTimer"), m.time > 11.5f);
        if (m.picture) {
            EXPECT_EQ(Sprite(), m.picture);
        }
        EXPECT_EQ(r.gm->CountTime, m.released);
        EXPECT_EQ(r.ai->canControl, m.released);
        auto* player = r.gm->CurrentPlayerVehicle->GetComponent<platform::VehicleController>();
        // The player's ship needs both flags to count as released, while for the AI ship
        // canControl alone is checked.
        EXPECT_EQ(player->canControl && player->raceStarted, m.released);
        EXPECT_EQ(game::GameManager::RaceNumberStartBool, m.time > 11.5f);
    }
    // The go picture switched the ranking labels on.
    EXPECT_TRUE(FindObjectOfType<game::RaceRankShow>()->calculatePositions);
}

TEST(ClassicRaceTimeline, CamerasSettleOnTheFarCameraAndCycle) {
    SceneHarness h;
    LegacyRace r(h);
    StepTo(h, 0.45f);
    EXPECT_TRUE(r.far->activeSelf());
    EXPECT_FALSE(r.near->activeSelf());
    EXPECT_FALSE(r.side->activeSelf());
    // Joins the names of all active cameras, so two left on together would read "farplayer" and
    // fail the comparison.
    auto on = [&] {
        return std::string(r.far->activeSelf() ? "far" : "") + (r.near->activeSelf() ? "player" : "") +
               (r.side->activeSelf() ? "side" : "");
    };
    for (const char* want : {"player", "side", "far"}) {
        r.cams->CameraChange_Click();
        EXPECT_EQ(on(), want);
    }
    r.cams->CameraChange_Click();  // the player camera
    StepTo(h, 10.1f);              // not skipped: the far camera is forced once
    EXPECT_EQ(game::CameraController::counter, 0);
    EXPECT_TRUE(r.far->activeSelf());
}

TEST(ClassicRaceTimeline, APauseFreezesTheIntroAndTheClock) {
    SceneHarness h;
    LegacyRace r(h);
    StepTo(h, 2.f);
    r.gm->pause();
    EXPECT_TRUE(LegacyRace::Shown("PausePanel"));
    EXPECT_TRUE(AudioListener::pause());
    // Ten seconds would carry the intro from 2 s to 12 s if it ran on real time, well past the end
    // of loading. The panel still showing proves that it waits on game time.
    h.StepSeconds(10.f);  // real seconds behind the pause panel
    EXPECT_TRUE(LegacyRace::Shown("LoadingPanel"));
    EXPECT_FALSE(r.intro->activeSelf());
    r.gm->pauseback();
    EXPECT_FALSE(AudioListener::pause());
    // Game time goes on from 2 s after the pause, so the intro camera still appears at its usual
    // 3.5 s mark.
    StepTo(h, 3.6f);
    EXPECT_TRUE(r.intro->activeSelf());
    StepTo(h, 20.f);  // racing
    const std::string before = LegacyRace::Hud("TextTimer")->GetComponent<Text>()->text();
    r.gm->pause();
    h.StepSeconds(3.f);
    EXPECT_EQ(LegacyRace::Hud("TextTimer")->GetComponent<Text>()->text(), before);
    // The audio pause is global, so it is switched off again for the tests that follow. The other
    // tests that end behind a panel do the same.
    AudioListener::SetPause(false);
}

TEST(ClassicRaceTimeline, SkippingDuringLoadingEndsTheIntroForGood) {
    SceneHarness h;
    LegacyRace r(h);
    StepTo(h, 1.f);
    // A skip takes two calls, one to the manager for the intro and countdown, and one to the
    // camera controller, which has its own 10 s timing to cancel.
    r.gm->skipvideobtn();
    r.cams->SkipBtn_Click();
    EXPECT_FALSE(LegacyRace::Shown("LoadingPanel"));
    EXPECT_TRUE(LegacyRace::Shown("StartNumber"));
    StepTo(h, 3.7f);  // the intro's own timing would show the intro camera now
    EXPECT_FALSE(r.intro->activeSelf());
    // The skip was at 1 s, so go falls at 1 + 6 = 7 s and the countdown ends at 1 + 8 = 9 s.
    StepTo(h, 7.1f);  // go 6 s after the skip
    EXPECT_TRUE(r.gm->CountTime);
    StepTo(h, 9.2f);  // the countdown has ended
    EXPECT_FALSE(LegacyRace::Shown("StartNumber"));
    r.cams->CameraChange_Click();  // the player camera, kept at the 10 s mark after a skip
    // By 12 s both the forced far camera at 10 s and the unskipped countdown at 11.5 s would have
    // happened. Neither may come back after a skip.
    StepTo(h, 12.f);
    EXPECT_FALSE(r.intro->activeSelf());
    EXPECT_FALSE(LegacyRace::Shown("StartNumber"));
    EXPECT_EQ(game::CameraController::counter, 1);
    EXPECT_TRUE(r.near->activeSelf());
}

struct ClockCase {
    float seconds;
    const char* shown;
};

class ClassicClock : public ::testing::TestWithParam<ClockCase> {};

// The formatter is static, so this needs no scene.
TEST_P(ClassicClock, ShowsMinutesSecondsHundredthsAndNothingBelowZero) {
    EXPECT_EQ(game::GameManager::FormatClock(GetParam().seconds), GetParam().shown);
}

// 65.25 s is one minute, five seconds and 25 hundredths. The positive fractions are exact in
// binary, so rounding cannot shift the last digits. Even just below zero, at -0.01, the clock
// shows plain zeros and no minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, ClassicClock,
                         ::testing::Values(ClockCase{0.f, "00:00:00"}, ClockCase{65.25f, "01:05:25"},
                                           ClockCase{125.5f, "02:05:50"}, ClockCase{-5.25f, "00:00:00"},
                                           ClockCase{-0.01f, "00:00:00"}));

// A level won with given unlock counters. A counter of -1 leaves its key unset, as on a first
// start; the last two fields are the counters expected afterwards.
struct CompleteCase {
    const char* name;
    int level, lockA, lockB;
    int ringScore;
    int expectA, expectB;
};

class ClassicLevelComplete : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(ClassicLevelComplete, PaysAndOpensTheNextLevelOnce) {
    const CompleteCase& c = GetParam();
    SceneHarness h;
    if (c.lockA >= 0) PrefStore::SetInt(game::keys::levelslockAA, c.lockA);
    if (c.lockB >= 0) PrefStore::SetInt(game::keys::levelslockBB, c.lockB);
    PrefStore::SetInt(game::keys::Score, 40);
    LegacyRace r(h);
    r.gm->currentLevel = c.level;
    StepTo(h, 20.f);
    // The score is set after the race is running, in place of passing rings.
    r.gm->CurrentScore = static_cast<float>(c.ringScore);
    r.gm->LevelComplete();
    r.gm->LevelComplete();  // a second call changes nothing
    // A win adds a fixed 100 to the points of the race: 15 points pay 115, and the stored 40
    // becomes 155. The second call above would show up here as double pay, or below as a counter
    // raised twice.
    const int pay = c.ringScore + 100;
    EXPECT_EQ(PrefStore::GetInt(game::keys::Score), 40 + pay);
    EXPECT_EQ(LegacyRace::Hud("CURRENT SCORE")->GetComponent<Text>()->text(), std::to_string(pay));
    EXPECT_EQ(LegacyRace::Hud("TotalSCORE")->GetComponent<Text>()->text(), std::to_string(40 + pay));
    EXPECT_EQ(PrefStore::GetInt(game::keys::levelslockAA), c.expectA);
    EXPECT_EQ(PrefStore::GetInt(game::keys::levelslockBB), c.expectB);
    EXPECT_TRUE(LegacyRace::Shown("LevelComplete"));
    EXPECT_FALSE(LegacyRace::Shown("PauseButton"));  // no pausing behind the panel
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(AudioListener::pause());
    AudioListener::SetPause(false);
}

// A counter moves up by one only when it equals the level won. Level 3 turns 3 into 4 but leaves 5
// alone, and level 1 changes neither 3 nor 2. With no stored counters, winning level 1 sets both
// to 2.
INSTANTIATE_TEST_SUITE_P(Cases, ClassicLevelComplete,
                         ::testing::Values(CompleteCase{"FreshStoreOpensEntryTwo", 1, -1, -1, 0, 2, 2},
                                           CompleteCase{"CountersAtTheLevel", 2, 2, 2, 15, 3, 3},
                                           CompleteCase{"OnlyTheMatchingCounter", 3, 3, 5, 15, 4, 5},
                                           CompleteCase{"AnOlderLevelOpensNothing", 1, 3, 2, 5, 3, 2}),
                         [](const ::testing::TestParamInfo<CompleteCase>& i) { return i.param.name; });

TEST(ClassicLevelFailed, OpensOnceAndHidesPause) {
    SceneHarness h;
    LegacyRace r(h);
    StepTo(h, 20.f);
    r.gm->LevelFailed();
    EXPECT_TRUE(LegacyRace::Shown("LevelFailed"));
    EXPECT_FALSE(LegacyRace::Shown("PauseButton"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // A lost race pays nothing.
    EXPECT_EQ(PrefStore::GetInt(game::keys::Score), 0);
    AudioListener::SetPause(false);
}

TEST(ClassicLeaving, NextAndMenuGoBackToTheClassicMenuByName) {
    SceneHarness h;
    SceneManager::Register(0, "Boot", [](Scene&) {});
    // The menu is registered under a number of its own beside scene 0, so arriving there shows
    // that the name was used and not the first scene.
    SceneManager::Register(14, "LegacyMenu", [](Scene&) {});
    LegacyRace r(h);
    StepTo(h, 20.f);
    r.gm->LevelComplete();
    r.gm->NextBtnClick();
    // This is the flag the menu reads on its next start to open the mode panel.
    EXPECT_EQ(PrefStore::GetInt(game::keys::Next), 1);
    // The scene change takes effect while stepping, not inside the click.
    h.Step(2);
    EXPECT_EQ(SceneManager::activeName(), "LegacyMenu");
    // The registry outlives the test, and the busy indicator test needs it empty so that there is
    // no scene to go to.
    SceneManager::ClearRegistry();
}

TEST(ClassicLeaving, TheBusyIndicatorStartsOnRealTimeBehindAPanel) {
    SceneHarness h;  // no scene to go to: the scene stays and the indicator shows
    LegacyRace r(h);
    StepTo(h, 20.f);
    r.gm->LevelFailed();  // time scale 0
    r.gm->MenuBtnClick();
    EXPECT_FALSE(ActivityIndicator::spinning());
    // Game time stands still behind the panel, so the short delay before the indicator can only
    // pass in real seconds.
    h.StepSeconds(0.25f);
    EXPECT_TRUE(ActivityIndicator::spinning());
    EXPECT_EQ(ActivityIndicator::style(), static_cast<int>(ActivityIndicator::Style::Small));
    AudioListener::SetPause(false);
}

TEST(ClassicRings, PassingRingsPaysFiveEachAndShowsTheNext) {
    SceneHarness h;
    LegacyRace r(h);
    std::vector<GameObject*> rings, aiRings;
    for (int k = 0; k < 3; ++k) {
        rings.push_back(h.Create("Ring" + std::to_string(k)));
        // Both chains start with just their first ring showing, as passing one ring is what
        // reveals the next.
        rings.back()->SetActive(k == 0);
        r.gm->arrayRings.emplace_back(rings.back());
        aiRings.push_back(h.Create("AIRing" + std::to_string(k)));
        aiRings.back()->SetActive(k == 0);
        r.gm->AIarrayRings.emplace_back(aiRings.back());
    }
    h.Step(1);
    // The ships' chain moves on by itself: its first ring goes and its second appears, with no
    // change to the player's score.
    r.gm->AiRingsgenerator();
    EXPECT_FALSE(aiRings[0]->activeSelf());
    EXPECT_TRUE(aiRings[1]->activeSelf());
    EXPECT_EQ(r.gm->CurrentScore, 0.f);  // the ships' chain pays nothing
    for (int k = 0; k < 3; ++k) {
        r.gm->RingsGenerator();
        EXPECT_FALSE(rings[static_cast<size_t>(k)]->activeSelf());
        // The third ring has no successor, so there is nothing more to reveal.
        if (k < 2) {
            EXPECT_TRUE(rings[static_cast<size_t>(k + 1)]->activeSelf());
        }
    }
    EXPECT_EQ(LegacyRace::Hud("points/Score")->GetComponent<Text>()->text(), "15");
    r.gm->RingsGenerator();  // past the end of the chain: nothing
    EXPECT_EQ(r.gm->CurrentScore, 15.f);
    r.gm->LevelComplete();
    // Three rings at five points make 15, and the win adds 100.
    EXPECT_EQ(LegacyRace::Hud("CURRENT SCORE")->GetComponent<Text>()->text(), "115");
    AudioListener::SetPause(false);
}

TEST(ClassicRings, TheHintShowsOnRingRacesForFiveSeconds) {
    SceneHarness h;
    LegacyRace r(h);
    // Set before the first step, so the manager already knows it is a ring race when it starts.
    r.gm->boolrings = true;
    StepTo(h, 4.9f);
    EXPECT_EQ(LegacyRace::Hud("texttouchrings")->GetComponent<Text>()->text(), "DO NOT MISS THE RINGS");
    EXPECT_TRUE(LegacyRace::Shown("texttouchrings"));
    StepTo(h, 5.1f);
    EXPECT_FALSE(LegacyRace::Shown("texttouchrings"));
}

TEST(ClassicHits, TheSeventhHitFailsTheLevel) {
    SceneHarness h;
    LegacyRace r(h);
    h.Step(1);
    Slider* slider = LegacyRace::Hud("hits slider")->GetComponent<Slider>();
    for (int hit = 1; hit <= 6; ++hit) {
        r.gm->counthits();
        // The count begins at 5 and may pass zero: after the sixth hit it is 5 - 6 = -1 and the
        // race still goes on.
        EXPECT_EQ(r.gm->totalhits, 5 - hit);
        EXPECT_FALSE(LegacyRace::Shown("LevelFailed")) << "hit " << hit;
    }
    // The count is already -1 here, yet the slider stops at 0.
    EXPECT_EQ(slider->value(), 0.f);  // the slider shows down to its empty end
    r.gm->counthits();
    EXPECT_TRUE(LegacyRace::Shown("LevelFailed"));
    AudioListener::SetPause(false);
}

// A stored ship index and the name of the ship expected on the track.
struct SpawnCase {
    int stored;
    const char* spawned;
};

class ClassicSpawn : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(ClassicSpawn, AStoredShipOutsideTheListTakesTheNearestShip) {
    SceneHarness h;
    if (!Templates::Has("Test/Other")) Templates::Register("Test/Other", [](GameObject& root) { root.tag = "Player"; });
    PrefStore::SetInt(game::keys::selectcar, GetParam().stored);
    LegacyRace r(h);
    // Replaces the list the race was built with. This works because no step has run yet, so the
    // ship is not spawned.
    r.gm->PlayerCars = {"Test/Ship", "Test/Other"};
    h.Step(1);
    ASSERT_TRUE(r.gm->CurrentPlayerVehicle);
    EXPECT_EQ(r.gm->CurrentPlayerVehicle->name, GetParam().spawned);
    // 5 is the x position LegacyRace gives its spawn point.
    EXPECT_NEAR(r.gm->CurrentPlayerVehicle->transform().position().x, 5.f, 0.01f);  // at the spawn point
}

// The list has two ships, so 7 falls back to the last, index 1, and -3 to the first. This differs
// from the menu, which also asks whether a ship is owned.
INSTANTIATE_TEST_SUITE_P(Cases, ClassicSpawn,
                         ::testing::Values(SpawnCase{0, "Ship(Clone)"}, SpawnCase{1, "Other(Clone)"},
                                           SpawnCase{7, "Other(Clone)"}, SpawnCase{-3, "Ship(Clone)"}));

TEST(ClassicPanels, PlaceLabelsGoWhileAPanelIsOpen) {
    SceneHarness h;
    LegacyRace r(h);
    GameObject* label = nullptr;
    // The race has no placed racers of its own, so one is added here with a label that starts
    // hidden.
    h.Build([&] {
        auto* pos = h.Create("Racer")->AddComponent<game::CarPositioning>();
        label = h.Create("PosCanvas", pos->gameObject());
        label->SetActive(false);
        pos->PosCanvas = label;
    });
    StepTo(h, 22.5f);
    // Must hold before going on: with a label that never appeared, the checks for hiding it would
    // pass without proving anything.
    ASSERT_TRUE(label->activeSelf());  // shown 22 s after the start
    r.gm->pause();
    EXPECT_FALSE(label->activeSelf());
    r.gm->pauseback();
    EXPECT_TRUE(label->activeSelf());
    // The label has to be showing again before the win, so this hiding is due to the end panel and
    // not left over from the pause.
    r.gm->LevelComplete();
    EXPECT_FALSE(label->activeSelf());
    AudioListener::SetPause(false);
}
