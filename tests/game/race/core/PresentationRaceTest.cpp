// The race types the menu does not offer (time trial, elimination, drift) and
// the race's presentation: grid and player cameras, replay, ghost, name tags
// and pointers, each through one scripted race.
#include "RaceFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Image.h"
#include "platform/presentation/DriftPoints.h"
#include "platform/presentation/GhostCar.h"
#include "platform/presentation/RaceCameraManager.h"
#include "platform/presentation/RacerNameTag.h"
#include "platform/presentation/RacerPointer.h"
#include "platform/presentation/ReplayRecorder.h"
#include "platform/presentation/TimeTrialComponent.h"
#include "scenes/RaceTemplates.h"
#include "scenes/SceneList.h"

namespace race_test {
namespace {

using platform::ReplayRecorder;

// Each test fills in race options whose configure callback sets up the race manager and adds the
// objects that the race type needs, then loads the test scene and drives the boats at fixed
// speeds. Because distances and speeds are known, lap times, ghost gaps, eliminations and recorded
// frames can be worked out and compared. The last test loads a real level scene instead. Settings
// must be stored before the load, and anything the race looks for at its start has to be created
// in the callback.
RaceUI& SceneUi() { return *GameObject::Find("RaceUI")->GetComponent<RaceUI>(); }

// Creates an object directly in the current world, under the given parent or at the top level when
// there is none.
GameObject* Object(const char* name, GameObject* parent = nullptr) { return World::Get().CreateObject(name, parent); }

// Looks on the race manager's own object, so it finds a recorder only in tests whose configure
// callback adds one there.
ReplayRecorder* Recorder() { return RaceManager::instance->GetComponent<ReplayRecorder>(); }

TEST_F(RaceTest, TimeTrialStartsItselfRacesTheGhostAndReplaysTheRun) {
    // "RaceTypeDb" 5 keeps the scene's own race type.
    SetKeys({{keys::RaceTypeDb, 5}, {keys::AiRacerNoDb, 4}, {keys::LapNoDb, 2}});
    RaceOptions o;
    // The callback changes the manager before the race is set up, which is why the race type,
    // start point and replay panel can still take effect.
    o.configure = [](RaceManager& m) {
        m._raceType = RaceType::TimeTrial;
        m.timeTrialStartPoint = Object("TimeTrialStart");
        // The start lies 10 behind the line, which is where the -10 in the scripted distance below
        // comes from.
        m.timeTrialStartPoint->transform().SetPosition({0.f, 0.f, -10.f});
        m.autoStartReplay = true;
        m.gameObject()->AddComponent<ReplayRecorder>();
        SceneUi().replayPanel = Object("ReplayPanel");
        SceneUi().progressBar = Object("ProgressBar", SceneUi().replayPanel.get())->AddComponent<Image>();
    };
    Load(o);
    // Four racers were asked for, but a time trial puts only the player on the course.
    ASSERT_EQ(racers().size(), 1u);
    Statistics* p = player();
    EXPECT_NEAR(p->transform()->position().z, -10.f, 1e-3f);
    ASSERT_NE(p->GetComponent<platform::TimeTrialComponent>(), nullptr);
    auto* ghost = p->GetComponent<platform::GhostCar>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->ghostAlpha, rm().ghostAlpha);

    // No countdown: the time trial releases the boat after its own short wait.
    EXPECT_FALSE(rm().raceStarted);
    harness.StepSeconds(1.1f);
    EXPECT_TRUE(rm().raceStarted);
    EXPECT_EQ(rm()._raceState, RaceState::Racing);
    EXPECT_EQ(ui().racingUI.countdown->text(), "");
    EXPECT_EQ(Recorder()->state(), ReplayRecorder::State::Record);
    harness.Step();
    EXPECT_EQ(ui().racingUI.lap->text(), "Lap 1");  // no total in a time trial

    const float L = lapLength();
    std::map<Statistics*, float> d{{p, -10.f}};
    // The boat has L + 10 to cover at 40 a second, so lap 2 begins after (L + 10) / 40 s. For a
    // lap of 400 that is 10.25 s, within the limit of 15 s.
    ASSERT_TRUE(DriveUntil(
        d, {{p, 40.f}}, [&] { return p->lap >= 2; }, L / 40.f + 5.f));
    // A few more steps after the line let the finished lap be stored as the ghost's best before it
    // is checked.
    Drive(d, {{p, 60.f}}, 0.05f);
    ASSERT_TRUE(ghost->hasBestLap());
    EXPECT_NEAR(ghost->bestLapTime(), (L + 10.f) / 40.f, 0.5f);
    EXPECT_EQ(ui().racingUI.lap->text(), "Lap 2");
    // A faster second lap: 1.5 s in, the ghost of lap 1 is well behind on the first straight.
    Drive(d, {{p, 60.f}}, 1.45f);
    ASSERT_TRUE(ghost->ghostVisible());
    const float ghostZ = ghost->ghost()->transform().position().z, playerZ = p->transform()->position().z;
    EXPECT_GT(ghostZ, 30.f);
    EXPECT_LT(ghostZ, 70.f);
    EXPECT_GT(playerZ, ghostZ + 20.f);

    // Laps never run out in a time trial: the run ends when the player stops it after lap 2.
    ASSERT_TRUE(DriveUntil(
        d, {{p, 60.f}}, [&] { return p->lap >= 3; }, L / 60.f + 5.f));
    // Two laps were set and the third has begun, yet the race is still open, so the test has to
    // end it by hand.
    EXPECT_FALSE(rm().raceCompleted);
    rm().EndRace(1);
    EXPECT_EQ(Recorder()->state(), ReplayRecorder::State::None);
    const int frames = Recorder()->totalFrames;
    // The recording covers both laps, one frame for each fixed step. With a lap of 400 that is
    // 10.25 + 6.67, about 17 s.
    EXPECT_NEAR(frames * Time::fixedDeltaTime(), (L + 10.f) / 40.f + L / 60.f, 2.f);

    // The replay starts 3 s after the finish and holds the result screen back until it is over.
    harness.StepSeconds(2.9f);
    EXPECT_EQ(rm()._raceState, RaceState::Racing);
    harness.StepSeconds(0.2f);
    ASSERT_EQ(rm()._raceState, RaceState::Replay);
    EXPECT_TRUE(ui().replayPanel->activeSelf());
    EXPECT_FALSE(ui().racePanel->activeSelf());
    harness.StepSeconds(5.f);
    EXPECT_EQ(rm()._raceState, RaceState::Replay);
    const float bar = ui().progressBar->fillAmount();
    // The bar shows the share of the recording played so far: 5 s into a recording of 17 s is
    // about 0.29.
    EXPECT_NEAR(bar, 5.f / (frames * Time::fixedDeltaTime()), 0.02f);
    ASSERT_TRUE(harness.StepUntil([&] { return rm()._raceState == RaceState::Complete; }, 60 * 60));
    // Reaching Complete must mean that the replay ran to its last frame, not that it was cut
    // short.
    EXPECT_FLOAT_EQ(Recorder()->progress(), 1.f);
    EXPECT_FALSE(ui().replayPanel->activeSelf());
}

TEST_F(RaceTest, EliminationRemovesTheLastBoatOnTheClock) {
    SetKeys({{keys::RaceTypeDb, 5}, {keys::AiRacerNoDb, 4}, {keys::LapNoDb, 3}});
    RaceOptions o;
    o.configure = [](RaceManager& m) {
        m._raceType = RaceType::Elimination;
        m.eliminationTime = 3.f;
    };
    Load(o);
    EXPECT_EQ(rm().timerType, TimerType::CountDown);
    StepToStart();
    Statistics* p = player();
    std::vector<Statistics*> a = ais();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(rm().eliminationList.size(), 4u);
    // The boats start 10 apart and share one speed, so their order never changes and the last one
    // is known in advance: a[2], then a[1], then a[0].
    std::map<Statistics*, float> d{{p, 30.f}, {a[0], 20.f}, {a[1], 10.f}, {a[2], 0.f}};
    const std::map<Statistics*, float> v{{p, 20.f}, {a[0], 20.f}, {a[1], 20.f}, {a[2], 20.f}};
    // Half of the 3 s interval has gone, so 1.5 s remain and the clock shows whole seconds as
    // 00:01. Only the first 12 characters are compared, which leaves out the digits after the
    // seconds.
    Drive(d, v, 1.5f);
    // The HUD shows the time to the next elimination.
    EXPECT_EQ(ui().racingUI.currentLapTime->text().substr(0, 12), "Time : 00:01");
    std::vector<float> outAt;
    for (Statistics* last : {a[2], a[1], a[0]}) {
        // The limit of 3.5 s is just over one interval, so a boat that goes out a full turn late
        // fails here.
        ASSERT_TRUE(DriveUntil(
            d, v, [&] { return last->knockedOut; }, 3.5f));
        outAt.push_back(Time::time());
        int out = 0;
        for (Statistics* s : racers()) out += s->knockedOut ? 1 : 0;
        EXPECT_EQ(out, static_cast<int>(outAt.size()));  // one boat at a time
        // The text must have the racer's name in front of " eliminated.", so the phrase starts at
        // the name's length: for a name of 3 letters it is found at position 3.
        EXPECT_EQ(ui().racingUI.raceInfo->text().rfind(" eliminated."), last->racerDetails.racerName.size());
    }
    // The gaps are measured between eliminations, which shows that the clock starts again from the
    // full 3 s each time.
    EXPECT_NEAR(outAt[1] - outAt[0], 3.f, 0.05f);
    EXPECT_NEAR(outAt[2] - outAt[1], 3.f, 0.05f);
    // The player is the one boat left: the race is won.
    harness.Step();
    EXPECT_FALSE(p->knockedOut);
    EXPECT_TRUE(p->finishedRace);
    EXPECT_TRUE(rm().raceCompleted);
    // Boats that are knocked out no longer count as racers, so only the winner is left in the
    // ranking.
    EXPECT_EQ(ranks().currentRacers, 1);
}

TEST_F(RaceTest, DriftRaceScoresTheSlidesAndAwardsTheMedal) {
    SetKeys({{keys::RaceTypeDb, 5}, {keys::AiRacerNoDb, 4}, {keys::LapNoDb, 3}});
    RaceOptions o;
    o.configure = [](RaceManager& m) {
        m._raceType = RaceType::Drift;
        // The limits are spread wide so that the single slide below, worth about 120 points,
        // passes bronze but stays far from silver.
        m.goldDriftPoints = 12000;
        m.silverDriftPoints = 5000;
        m.bronzeDriftPoints = 100;
        RaceUI& u = SceneUi();
        auto label = [](const char* n, GameObject* parent) { return Object(n, parent)->AddComponent<Text>(); };
        u.driftUI.driftPanel = Object("DriftPanel", u.racePanel.get());
        // Each pair holds the address of a label field and a name, so the loop can create a Text
        // and store it in that field.
        for (auto [t, n] : {std::pair{&u.driftUI.totalDriftPoints, "Total"},
                            {&u.driftUI.currentDriftPoints, "Current"},
                            {&u.driftUI.driftMultiplier, "Multiplier"},
                            {&u.driftUI.driftStatus, "Status"},
                            {&u.driftUI.goldPoints, "Gold"},
                            {&u.driftUI.silverPoints, "Silver"},
                            {&u.driftUI.bronzePoints, "Bronze"}})
            *t = label(n, u.driftUI.driftPanel.get());
        u.raceCompletePanel = Object("RaceComplete");
        u.raceResultsPanel = Object("RaceResults", u.raceCompletePanel.get());
        u.driftResultsPanel = Object("DriftResults", u.raceCompletePanel.get());
        u.driftResults.totalPoints = label("TotalPoints", u.driftResultsPanel.get());
        u.driftResults.bestDrift = label("BestDrift", u.driftResultsPanel.get());
        u.driftResults.longestDrift = label("LongestDrift", u.driftResultsPanel.get());
        u.driftResults.goldMedal = Object("GoldMedal", u.driftResultsPanel.get());
        u.driftResults.silverMedal = Object("SilverMedal", u.driftResultsPanel.get());
        u.driftResults.bronzeMedal = Object("BronzeMedal", u.driftResultsPanel.get());
    };
    Load(o);
    // As in the time trial, the request for four racers is ignored and the player drives alone.
    ASSERT_EQ(racers().size(), 1u);
    auto* drift = player()->GetComponent<platform::DriftPoints>();
    ASSERT_NE(drift, nullptr);
    EXPECT_EQ(drift->goldDriftPoints, 12000);
    EXPECT_EQ(ui().driftUI.goldPoints->text(), "12,000");
    EXPECT_EQ(ui().driftUI.bronzePoints->text(), "100");
    // A drift race shows its own result panel, and the usual race results stay hidden.
    EXPECT_TRUE(ui().driftResultsPanel->activeSelf());
    EXPECT_FALSE(ui().raceResultsPanel->activeSelf());
    StepToStart();

    // Slide: 10 m/s ahead and 8 m/s sideways for 1.5 s, then straight on.
    Transform* t = player()->transform();
    // Sets the position before every step, so the movement has an exact speed ahead and sideways
    // without any help from the engine or steering. The number of steps is rounded down.
    auto move = [&](float ahead, float side, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / harness.frameTime()); ++f) {
            t->SetPosition(t->position() + Vector3(side, 0.f, ahead) * harness.frameTime());
            harness.Step();
        }
    };
    move(10.f, 8.f, 1.5f);
    EXPECT_EQ(ui().driftUI.driftStatus->text(), "Drifting");
    EXPECT_EQ(ui().driftUI.driftMultiplier->text(), "x1");
    EXPECT_EQ(ui().driftUI.currentDriftPoints->text(), "+" + std::to_string(drift->currentDriftPoints()));
    EXPECT_NEAR(drift->currentDriftPoints(), 120, 5);
    // Driving straight for a second ends the slide: the status and running points are cleared, and
    // the total keeps the score.
    move(12.f, 0.f, 1.f);
    EXPECT_EQ(ui().driftUI.driftStatus->text(), "");
    EXPECT_EQ(ui().driftUI.currentDriftPoints->text(), "");
    EXPECT_EQ(ui().driftUI.totalDriftPoints->text(), std::to_string(drift->totalDriftPoints()));

    rm().EndRace(1);
    harness.StepSeconds(5.1f);
    ASSERT_EQ(rm()._raceState, RaceState::Complete);
    EXPECT_EQ(ui().driftResults.totalPoints->text(), std::to_string(drift->totalDriftPoints()) + " pts");
    const std::string longest = ui().driftResults.longestDrift->text();
    EXPECT_EQ(longest.substr(longest.size() - 2), " s");
    // The number is read from the front of the text, and the " s" at its end is checked apart. The
    // longest drift must match the 1.5 s of sideways movement.
    EXPECT_NEAR(std::stof(longest), 1.5f, 0.05f);
    // Only the best medal reached is shown: a total of at least 100 but below 5000 earns bronze
    // and nothing more.
    EXPECT_TRUE(ui().driftResults.bronzeMedal->activeSelf());
    EXPECT_FALSE(ui().driftResults.silverMedal->activeSelf());
    EXPECT_FALSE(ui().driftResults.goldMedal->activeSelf());
}

TEST_F(RaceTest, StartingGridCameraNameTagsAndPointers) {
    SetKeys({{keys::AiRacerNoDb, 4}, {keys::LapNoDb, 3}});
    RaceOptions o;
    o.configure = [](RaceManager& m) {
        scenes::RegisterRaceTemplates();
        m.racerName = scenes::kRacerNameTemplate;
        m.playerPointer = scenes::kPlayerPointerTemplate;
        m.opponentPointer = scenes::kOpponentPointerTemplate;
        // With this set, the race waits in the StartingGrid state with the grid camera on until
        // the countdown is started below.
        m.showStartingGrid = true;
        auto* cams = Object("RaceCameras")->AddComponent<platform::RaceCameraManager>();
        cams->startingGridCamera = Object("GridCamera");
        cams->playerCamera = Object("PlayerCamera");
        m.gameObject()->AddComponent<ReplayRecorder>();
    };
    Load(o);
    auto* cams = FindObjectOfType<platform::RaceCameraManager>();
    EXPECT_TRUE(cams->startingGridActive());
    EXPECT_FALSE(cams->playerActive());
    EXPECT_EQ(rm()._raceState, RaceState::StartingGrid);

    // A name tag over each AI boat, with its name; a pointer over every boat.
    std::vector<platform::RacerNameTag*> tags = FindObjectsOfType<platform::RacerNameTag>();
    ASSERT_EQ(tags.size(), 3u);
    for (platform::RacerNameTag* tag : tags) {
        ASSERT_TRUE(tag->target);
        Statistics* s = tag->target->GetComponent<Statistics>();
        EXPECT_FALSE(s->IsPlayer());
        EXPECT_EQ(tag->racerName, s->racerDetails.racerName);
        ASSERT_NE(tag->GetComponent<WorldLabel>(), nullptr);  // the tag draws the name over its racer
        EXPECT_EQ(tag->GetComponent<WorldLabel>()->text, s->racerDetails.racerName);
    }
    // Three opponents and the player make four pointers, while name tags are left off the player's
    // own boat.
    EXPECT_EQ(FindObjectsOfType<platform::RacerPointer>().size(), 4u);

    // Starting the countdown ends the grid view, and one step later the player's camera has taken
    // over.
    ui().StartCountDown(0.f);
    harness.Step();
    EXPECT_TRUE(cams->playerActive());
    EXPECT_FALSE(cams->startingGridActive());
    StepToStart();
    EXPECT_EQ(Recorder()->state(), ReplayRecorder::State::Record);
    std::map<Statistics*, float> d;
    std::map<Statistics*, float> v;
    for (Statistics* s : racers()) {
        d[s] = 0.f;
        v[s] = 30.f;
    }
    Drive(d, v, 1.f);
    // The recorder keeps one frame per fixed step, so one second of racing gives 50 frames.
    EXPECT_EQ(Recorder()->recordedFrames(), 50);
    for (platform::RacerNameTag* tag : tags) {
        // The tag must sit at its racer's position plus its own offset, so taking the offset from
        // the gap should leave nothing, even while the boat is moving.
        const Vector3 gap = tag->transform()->position() - tag->target->transform().position();
        EXPECT_NEAR(glm::length(gap - tag->offset), 0.f, 1e-3f);
    }
    // The player knocked out: the recording stops.
    rm().KnockoutRacer(player());
    EXPECT_EQ(Recorder()->state(), ReplayRecorder::State::None);
    // The count still stands at the 50 frames of the drive, so the knockout ended the recording
    // without adding to it.
    EXPECT_EQ(Recorder()->totalFrames, 50);
}

TEST_F(RaceTest, LevelSceneCarriesTagsPointersAndBothCameras) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    scenes::RegisterAll();
    // Scene 2 is level 1. The scenes must be registered before the load, and the switch is then
    // carried out directly so the objects can be looked up after one step.
    SceneManager::LoadScene(2);
    World::Get().SwitchSceneNow();
    harness.Step();
    // Three racers give two tags, one for each opponent, and three pointers, one for each boat.
    EXPECT_EQ(FindObjectsOfType<platform::RacerNameTag>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<platform::RacerPointer>().size(), 3u);
    auto* cams = FindObjectOfType<platform::RaceCameraManager>();
    ASSERT_NE(cams, nullptr);
    // The player's camera is the scene's main camera, and it is active from the start because this
    // level does not open on the starting grid.
    EXPECT_EQ(cams->playerCamera.get(), GameObject::Find("Main Camera"));
    EXPECT_TRUE(cams->playerActive());
    EXPECT_FALSE(cams->startingGridActive());
    ASSERT_NE(cams->startingGridCamera->GetComponent<Camera>(), nullptr);
}

}  // namespace
}  // namespace race_test
