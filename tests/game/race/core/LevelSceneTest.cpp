// The built level scenes: course, race manager, HUD paths and templates, and
// a whole race on level 1 with the boats driven by script.
#include "RaceFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/device/Device.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPointer.h"
#include "game/ai/OpponentControl.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/TouchButton.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/RaceTemplates.h"
#include "scenes/course/CourseVolume.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "scenes/SceneList.h"
#include "support/LoadLevel.h"
#include "support/ParamNames.h"

namespace race_test {
namespace {

// Each test stores its settings as preferences, loads a numbered level through the harness, and
// then checks the built scene by object path or steps the simulation and checks what changed. The
// order matters, because a level takes its race type, boat, controls and sound from the
// preferences while it loads, so a changed preference needs another load to show. The fixture adds
// only level loading and a HUD text lookup to the shared race fixture, which supplies the race
// manager, the racers and the scripted driving. Some tests play through the real buttons and
// pointer, while the level 1 race moves the boats itself.
class LevelScene : public RaceTest {
protected:
    // The qualified name is required: inside the class, a plain LoadLevel would find this
    // one-argument member, which hides the free function.
    void LoadLevel(int level) { testing_support::LoadLevel(harness, level); }
    // Gives null both when no object is found at the path and when the object has no Text, so a
    // caller that needs to tell the two apart must look up the object itself.
    Text* TextAt(const char* path) {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Text>() : nullptr;
    }
};

// The racer count includes the player, so a stored 5 gives five boats in all. Build indices run
// one ahead of level numbers: level 1 is scene 2 and level 12 is scene 13.
TEST_F(LevelScene, EveryLevelBuildsItsCourseAndRace) {
    SetKeys({{keys::AiRacerNoDb, 5}, {keys::LapNoDb, 3}});
    for (int level = 1; level <= 12; ++level) {
        LoadLevel(level);
        ASSERT_TRUE(RaceManager::instance) << level;
        EXPECT_EQ(SceneManager::activeBuildIndex(), level + 1);
        EXPECT_GT(rm().raceDistance, 1000.f) << level;
        EXPECT_EQ(static_cast<int>(racers().size()), 5) << level;
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(rm().spawnpoints.size(), 8u);
        EXPECT_NE(GameObject::Find("FinishLine"), nullptr);
        EXPECT_NE(GameObject::Find("Canvas/Pause_UI"), nullptr);
        EXPECT_NE(GameObject::Find("WavoCanvas/Respawn_UI"), nullptr);
        // Compares pointers, so the manager must hold the very Text inside its own cash panel and
        // not another one of the same name.
        EXPECT_EQ(rm().CashText.get(),
                  rm().CashUIPanel->transform().Find("CashAddText")->gameObject()->GetComponent<Text>());
        EXPECT_FALSE(rm().CheckPointsObj->activeSelf());  // circuit race
    }
}

TEST_F(LevelScene, BuoysAreCapsulesRoundTheirModelAndIslandsKeepTheirShape) {
    LoadLevel(1);
    int buoys = 0, islands = 0;
    // The callback returns bool, and an ASSERT macro returns without a value, so it cannot be used
    // in here. The checks are EXPECTs, with a hand-written return where the capsule is missing.
    GameObject::Find("Course")->Visit(true, [&](GameObject& g) {
        auto* v = g.GetComponent<scenes::CourseVolume>();
        Transform* model = v ? g.transform().Find("Model") : nullptr;
        if (!model) return true;
        // A prefix test: rfind with position 0 can match only at the start, so any kind that
        // begins with "buoy" counts.
        if (v->kind.rfind("buoy", 0) == 0) {
            ++buoys;
            auto* cap = model->gameObject()->GetComponent<CapsuleCollider>();
            EXPECT_NE(cap, nullptr);
            if (!cap) return false;
            EXPECT_EQ(model->gameObject()->GetComponent<MeshCollider>(), nullptr);
            // A ray at half height from beside the buoy stops at its side.
            const Vector3 at = g.transform().position() + Vector3(0.f, 0.5f * v->size.y, 0.f);
            RaycastHit hit;
            // The ray starts 5 to the right of the axis and points back at it, so it travels 5
            // less the radius before it hits. A buoy of width 2 is hit at 5 - 1 = 4. This ties the
            // capsule's radius to the volume's stated width.
            EXPECT_TRUE(Physics::Raycast(at + Vector3(5.f, 0.f, 0.f), Vec3::left, 10.f, hit));
            EXPECT_EQ(hit.collider, cap);
            EXPECT_NEAR(hit.distance, 5.f - 0.5f * v->size.x, 0.05f);
        } else if (v->kind == "island") {
            ++islands;
            EXPECT_NE(model->gameObject()->GetComponent<MeshCollider>(), nullptr);
        }
        return true;
    });
    // The checks in the visit run only for volumes that are found, so without these counts a
    // course with no buoys or islands would pass.
    EXPECT_GT(buoys, 20);
    EXPECT_GT(islands, 0);
}

TEST_F(LevelScene, TemplatesCarryTheRaceComponents) {
    scenes::RegisterRaceTemplates();
    std::vector<std::string> paths = scenes::AiVehiclePaths();
    EXPECT_GE(paths.size(), 6u);
    // The nine player boats join the AI list so that one loop checks the parts both kinds share,
    // and the path prefix then tells them apart.
    for (int boat = 1; boat <= 9; ++boat) paths.push_back(scenes::PlayerVehiclePath(boat));
    EXPECT_EQ(scenes::PlayerVehiclePath(9), "PlayerVehicles/PlayerBoat9");
    for (const std::string& p : paths) {
        // This must stop the test, since the lines below use the object made from the template
        // without a null check.
        ASSERT_TRUE(Templates::Has(p)) << p;
        GameObject* g = nullptr;
        harness.Build([&] { g = Templates::Instantiate(p); });
        EXPECT_NE(g->GetComponent<Statistics>(), nullptr) << p;
        EXPECT_NE(g->GetComponent<ProgressTracker>(), nullptr) << p;
        EXPECT_NE(g->GetComponent<Rigidbody>(), nullptr) << p;
        EXPECT_NE(g->GetComponentInChildren<BoxCollider>(), nullptr) << p;
        // Player paths begin with this folder name. Such boats must have the Player tag and no
        // OpponentControl, and the others the reverse; comparing against the flag checks both
        // directions at once.
        const bool isPlayer = p.rfind("PlayerVehicles/", 0) == 0;
        EXPECT_EQ(g->CompareTag("Player"), isPlayer) << p;
        EXPECT_EQ(g->GetComponent<OpponentControl>() != nullptr, !isPlayer) << p;
    }
}

// The preference holds the bare boat name, and the manager ends up with the full template path:
// "PlayerBoat3" becomes "PlayerVehicles/PlayerBoat3". The display name comes from the boat, the
// racer name from the stored player name.
TEST_F(LevelScene, StoredPlayerVehicleIsLoadedAndNamed) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    PrefStore::SetString(keys::PlayerVehicle, "PlayerBoat3");
    PrefStore::SetString(keys::PlayerName, "Ada");
    LoadLevel(3);
    EXPECT_EQ(rm().playerCar, "PlayerVehicles/PlayerBoat3");
    EXPECT_EQ(player()->racerDetails.vehicleName, "Marlin");
    EXPECT_EQ(player()->racerDetails.racerName, "Ada");
}

// A stored name that matches no boat must not leave the race without a player. The load logs a
// message, falls back to boat 1, and the race still reaches its start.
TEST_F(LevelScene, AnUnknownStoredBoatIsReportedAndTheFirstBoatRaces) {
    for (const char* stored : {"PlayerBoat99", "", "../PlayerBoat3"}) {
        SCOPED_TRACE(stored);
        SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
        PrefStore::SetString(keys::PlayerVehicle, stored);
        // The capture has to exist before the load, because the message is logged while the level
        // is being built. A new one for each pass keeps an earlier message from satisfying a later
        // check.
        engine::Log::Capture log;
        LoadLevel(2);
        EXPECT_TRUE(log.Contains("Please add a player vehicle!"));
        EXPECT_EQ(rm().playerCar, scenes::PlayerVehiclePath(1));
        ASSERT_NE(player(), nullptr);
        EXPECT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 60 * 20));
    }
}

// Preferences can hold text of any length, so the limits have to be applied where the text is
// taken into the race.
TEST_F(LevelScene, StoredTextsShownInTheHudAreBounded) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    PrefStore::SetString("BestTimeLevel01", std::string(10'000'000, '9'));
    PrefStore::SetString(keys::PlayerName, std::string(1'000'000, 'A'));
    LoadLevel(1);
    ASSERT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 60 * 20));
    harness.Step(30);
    const Text* best = TextAt("Canvas/RacePanel/BestLapTime");
    ASSERT_NE(best, nullptr);
    // Finding the nines shows that the stored time really reached the label. The size limit alone
    // would also pass on an empty text.
    EXPECT_NE(best->text().find("999999"), std::string::npos) << best->text();
    EXPECT_LE(best->text().size(), 64u);
    // The name is cut to exactly its first 40 characters, not rejected or replaced.
    EXPECT_EQ(player()->racerDetails.racerName, std::string(40, 'A'));
}

// Race type 1 is the checkpoint race, the one in which the marker object is active; the circuit
// races of the first test keep it hidden.
TEST_F(LevelScene, CheckpointRaceShowsTheMarkersAndTheCheckpointCount) {
    SetKeys({{keys::RaceTypeDb, 1}, {keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    LoadLevel(2);
    harness.StepSeconds(1.f);
    EXPECT_TRUE(rm().CheckPointsObj->activeSelf());
    const int cps = static_cast<int>(player()->checkpoints.size());
    EXPECT_GT(cps, 0);
    // The total covers the whole race, not one lap: with 10 checkpoints and the 2 laps set above,
    // the text would be "CP 0/20".
    EXPECT_EQ(TextAt("Canvas/RacePanel/Lap")->text(), "CP 0/" + std::to_string(cps * 2));
}

// On a device marked as low-end the music object is absent altogether, not merely silent. The flag
// is read at load, hence the second load.
TEST_F(LevelScene, MusicStartsWithTheCountdownExceptOnLowEndDevices) {
    LoadLevel(1);
    GameObject* music = GameObject::Find("Background Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    PrefStore::SetInt(keys::LowerDvc, 1);
    LoadLevel(1);
    EXPECT_EQ(GameObject::Find("Background Music"), nullptr);
}

// A stored sound status of 1 means muted. Mute and pause work through different switches: mute
// sets the listener's pause flag, while pausing the race brings the listener's volume to zero and
// stops the time scale.
TEST_F(LevelScene, MutedSoundPausesAllAudioAndPauseSilencesIt) {
    Device::OverridePlatform(Platform::Android);  // a device with adverts
    PrefStore::SetInt(keys::SoundStatus, 1);
    LoadLevel(1);
    EXPECT_TRUE(AudioListener::pause());
    // Find gives null for the closed panel, so a null here means closed. Once the race is paused,
    // the resume button inside the same panel can be found.
    EXPECT_TRUE(GameObject::Find("Canvas/PausePanel") == nullptr);  // the pause panel is closed
    rm().SoundBtn_Click();
    EXPECT_FALSE(AudioListener::pause());
    ASSERT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 1000));
    // A volume other than 1 shows that resuming goes back to the stored master volume and not
    // simply to full.
    PrefStore::SetFloat(keys::MasterVolume, 0.6f);
    GameObject::Find("Canvas/Pause_UI")->GetComponent<Button>()->Press();
    harness.Step();
    EXPECT_EQ(rm()._raceState, RaceState::Paused);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The pause request is served at once: the interstitial opens over the pause panel.
    EXPECT_EQ(PrefStore::GetInt(keys::PauseAdCallDB), 0);
    EXPECT_NE(GameObject::Find("HouseAds/Interstitial"), nullptr);
    GameObject::Find("Canvas/PausePanel/ResumeBtn")->GetComponent<Button>()->Press();
    harness.Step();
    EXPECT_EQ(rm()._raceState, RaceState::Racing);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// Difficulty 2 gives Hard here, just as 0 gives Easy in the level 1 race.
TEST_F(LevelScene, AiBoatsSetOffAtTheStartWordAndNotBefore) {
    SetKeys({{keys::AiRacerNoDb, 4}, {keys::LapNoDb, 2}, {keys::DifficultyDb, 2}});
    LoadLevel(1);
    std::map<Statistics*, Vector3> grid;
    for (Statistics* s : ais()) {
        grid[s] = s->transform()->position();
        EXPECT_EQ(s->GetComponent<OpponentControl>()->difficulty, AiDifficulty::Hard);
    }
    ASSERT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 1000));
    for (auto& [s, at] : grid) {
        const Vector3 now = s->transform()->position();
        // Only x and z count, so a boat bobbing on the water does not look like an early start.
        // The 2 units leave room for a little drift.
        EXPECT_LT(glm::length(Vector2(now.x - at.x, now.z - at.z)), 2.f);
    }
    harness.StepSeconds(15.f);
    // The gauge shows the player's boat, standing on the grid.
    EXPECT_EQ(TextAt("Canvas/RacePanel/Speedometer/CurrentSpeed")->text(), "0KMH");
    for (auto& [s, at] : grid) {
        const Vector3 now = s->transform()->position();
        // Distance from the grid shows that the boat moved, and the tracker's progress on the next
        // line shows that it moved along the course. A boat that ran off in a wrong direction
        // could pass the first check alone.
        EXPECT_GT(glm::length(Vector2(now.x - at.x, now.z - at.z)), 50.f) << s->racerDetails.racerName;
        EXPECT_GT(s->GetComponent<ProgressTracker>()->progressDistance, 30.f) << s->racerDetails.racerName;
    }
}

// The button is pressed once, during the count, and never released. The same hold must do nothing
// before the start and then drive the boat as soon as the race is on.
TEST_F(LevelScene, HoldingTheGasButtonDrivesThePlayerOnlyAfterTheStart) {
    PrefStore::SetString(keys::Controls, "buttons");
    LoadLevel(1);
    auto* gas = GameObject::Find("WavoCanvas/Controller Buttons/Gas")->GetComponent<platform::TouchButton>();
    ASSERT_NE(gas, nullptr);
    const Vector3 grid = player()->transform()->position();
    gas->Press();
    harness.StepSeconds(5.f);
    // Guards the next check: if the race had already started within these 5 seconds, the boat
    // would be free to move.
    EXPECT_FALSE(rm().raceStarted);
    EXPECT_LT(Math3::Distance(player()->transform()->position(), grid), 2.f);
    ASSERT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 1000));
    harness.StepSeconds(5.f);
    EXPECT_GT(Math3::Distance(player()->transform()->position(), grid), 20.f);
    EXPECT_GT(player()->GetComponent<ProgressTracker>()->progressDistance, 10.f);
    EXPECT_NE(TextAt("Canvas/RacePanel/Speedometer/CurrentSpeed")->text(), "0KMH");
}

// Both the selected boat number and the vehicle name are stored before the load. The jet ski then
// gets its own canvas in place of the boat canvas, and a JetSkiController whose activeControl
// stays off until the start.
TEST_F(LevelScene, JetSkiRaceUsesItsOwnCanvasAndController) {
    PrefStore::SetInt(keys::SelectedBoat, 9);
    PrefStore::SetString(keys::PlayerVehicle, "PlayerBoat9");
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    LoadLevel(1);
    EXPECT_TRUE(rm().JetskiCanvas->activeSelf());
    EXPECT_FALSE(rm().BoatCanvas->activeSelf());
    auto* ski = player()->GetComponent<platform::JetSkiController>();
    ASSERT_NE(ski, nullptr);
    harness.StepSeconds(2.f);
    EXPECT_FALSE(ski->activeControl);  // no riding during the count
    ASSERT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 1000));
    EXPECT_TRUE(ski->activeControl);
    EXPECT_EQ(player()->racerDetails.vehicleName, "JetSki");
}

// One stored control mode with everything that should follow from it: the first two flags are
// compared with the vehicle settings, the other three with which on-screen controls are active,
// and the last field names the one menu button that shows its mark.
struct ControlCase {
    const char* controls;
    platform::ControllerType type;
    bool wheel, tilt, gas, steering, leftRight;
    const char* selected;
};
// Joins the level loader with a test parameter, so each ControlCase runs as a test of its own with
// a freshly loaded level.
class ControlModes : public LevelScene, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlModes, StoredModeSetsTheSettingsAndTheControls) {
    const ControlCase& c = GetParam();
    PrefStore::SetString(keys::Controls, c.controls);
    // Makes the keyboard option available, as the later test of that option shows, so all four
    // mode buttons can be compared in every case.
    PrefStore::SetInt(keys::OnceTimeSeta, 1);
    LoadLevel(1);
    const platform::VehicleSettings& s = platform::VehicleSettings::Instance();
    EXPECT_EQ(s.controllerType, c.type);
    EXPECT_EQ(s.steerByWheel, c.wheel);
    EXPECT_EQ(s.steerByTilt, c.tilt);
    EXPECT_EQ(rm().Gas->activeSelf(), c.gas);
    EXPECT_EQ(rm().steering->activeSelf(), c.steering);
    EXPECT_EQ(rm().Left->activeSelf(), c.leftRight);
    // Checks all four buttons, not just the chosen one, so a mark left on a second button fails as
    // well.
    for (const Ref<GameObject>* b : {&rm().steering_btn, &rm().Buttons_Btn, &rm().Tilt_btn, &rm().Keyboard_btn}) {
        const bool marked = (*b)->transform().Find("Selected")->gameObject()->activeSelf();
        EXPECT_EQ(marked, (*b)->name == c.selected) << (*b)->name;
    }
}
// Gas is shown in the three mobile modes, the wheel only for "steering" and the left button only
// for "buttons". "Tilt" keeps gas alone, and "Keyboard" hides all of them. The generator names
// each test after its control mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlModes,
    ::testing::Values(
        ControlCase{"steering", platform::ControllerType::Mobile, true, false, true, true, false, "steering_btn"},
        ControlCase{"buttons", platform::ControllerType::Mobile, false, false, true, false, true, "Buttons_Btn"},
        ControlCase{"Tilt", platform::ControllerType::Mobile, false, true, true, false, false, "Tilt_btn"},
        ControlCase{"Keyboard", platform::ControllerType::Keyboard, false, false, false, false, false, "Keyboard_btn"}),
    [](const auto& i) { return testing_support::ParamName(i.param.controls); });

// The flag is read while the level loads, so the button appears only after a second load.
TEST_F(LevelScene, KeyboardOptionOnlyAfterAKeyWasSeen) {
    LoadLevel(1);
    EXPECT_FALSE(rm().Keyboard_btn->activeSelf());
    PrefStore::SetInt(keys::OnceTimeSeta, 1);
    LoadLevel(1);
    EXPECT_TRUE(rm().Keyboard_btn->activeSelf());
}

// The menu's choices, then a race on level 1: the player wins and the
// result pays and opens level 2.
TEST_F(LevelScene, LevelOneRaceWonOnEasy) {
    // Type 0 is the circuit race. Three racers means the player and two opponents, with difficulty
    // 0 for Easy.
    SetKeys({{keys::RaceTypeDb, 0}, {keys::LapNoDb, 2}, {keys::AiRacerNoDb, 3}, {keys::DifficultyDb, 0}});
    LoadLevel(1);
    ASSERT_EQ(racers().size(), 3u);
    for (Statistics* s : ais()) EXPECT_EQ(s->GetComponent<OpponentControl>()->difficulty, AiDifficulty::Easy);
    for (Statistics* s : racers()) {
        Rigidbody* rb = s->GetComponent<Rigidbody>();
        // Kinematic bodies without gravity are not moved by forces, so the scripted driving below
        // alone decides where the boats are and the result does not hang on steering or waves.
        rb->isKinematic = true;
        rb->useGravity = false;
    }
    Text* countdown = TextAt("Canvas/RacePanel/Countdown");
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(harness.StepUntil([&] { return countdown->text() == "3"; }, 600));
    EXPECT_FALSE(rm().raceStarted);
    auto* controller = player()->GetComponent<platform::VehicleController>();
    ASSERT_NE(controller, nullptr);
    // Driving needs both flags, so it is enough that one of them is off during the count. After
    // "GO!" both must be on.
    EXPECT_FALSE(controller->canControl && controller->raceStarted);  // no driving during the count
    ASSERT_TRUE(harness.StepUntil([&] { return countdown->text() == "GO!"; }, 600));
    EXPECT_TRUE(rm().raceStarted);
    EXPECT_TRUE(controller->canControl && controller->raceStarted);
    EXPECT_EQ(TextAt("Canvas/RacePanel/Lap")->text(), "Lap 1/2");
    // Three standing rows shown, numbered, with the racers' names in order.
    EXPECT_EQ(TextAt("Canvas/RacePanel/Standings/Row2/Position")->text(), "2");
    EXPECT_FALSE(TextAt("Canvas/RacePanel/Standings/Row3/Name")->text().empty());
    // The standings have as many rows as there are racers, so a race of three has no fourth row to
    // find.
    EXPECT_EQ(GameObject::Find("Canvas/RacePanel/Standings/Row4"), nullptr);

    // Each boat starts from its own grid slot's distance behind the line.
    std::map<Statistics*, float> d, v;
    for (Statistics* s : racers()) {
        // Negative means behind the line: a boat 12 units back starts at -12 and must cover those
        // 12 before its first lap begins.
        d[s] = -Math3::Distance(s->transform()->position(), circuit().GetRoutePosition(0.f));
        // The player is quicker by 10 units a second, so the win does not depend on grid order.
        // Over a lap of 1350, the player needs about 60 s for both laps, when the others have
        // covered about 2100 of 2700.
        v[s] = s->IsPlayer() ? 45.f : 35.f;
    }
    const float L = lapLength();
    // The time limit is two laps at the player's speed plus 20 s, which covers the stretch from
    // the grid to the line. With a lap of 1350 that is 60 + 20 = 80 s.
    ASSERT_TRUE(DriveUntil(
        d, v, [&] { return rm().raceCompleted; }, 2.f * L / 45.f + 20.f));
    EXPECT_EQ(player()->rank, 1);
    EXPECT_TRUE(player()->finishedRace);
    EXPECT_EQ(TextAt("Canvas/RacePanel/FinishedText")->text(), "RACE COMPLETED");
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 1000);
    EXPECT_FALSE(controller->raceStarted);  // the player's input stops at the win
    // Winning level 1 writes the unlock key for level 2, along with the cash and the best time
    // stored under the scene's name.
    EXPECT_EQ(PrefStore::GetInt("EUnlockedLevel2"), 1);
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 1);
    EXPECT_EQ(TextAt("Canvas/CashUIPanel/CashAddText")->text(), "1000");
    EXPECT_TRUE(PrefStore::HasKey("BestTimeFloat" + SceneManager::activeName()));

    // The race is over at once for the player, but the manager moves to the Complete state only
    // after a delay, so the wait has to outlast it.
    harness.StepSeconds(5.2f);
    EXPECT_EQ(rm()._raceState, RaceState::Complete);
    // The finished player's boat is driven on by an AI driver.
    ASSERT_NE(player()->GetComponent<OpponentControl>(), nullptr);
    EXPECT_TRUE(player()->GetComponent<OpponentControl>()->enabled());
    GameObject* next = GameObject::Find("Canvas/CashUIPanel/nextButton");
    ASSERT_NE(next, nullptr);
    next->GetComponent<Button>()->Press();
    harness.Step(2);
    // Scene 3 is level 2, as build indices run one ahead of level numbers.
    EXPECT_EQ(SceneManager::activeBuildIndex(), 3);
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

TEST_F(LevelScene, ScreenFadesInFromBlackAndOutBeforeLeaving) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    LoadLevel(1);
    ASSERT_TRUE(ui().screenFade);
    const Image& fade = *ui().screenFade;
    EXPECT_GT(fade.color.a, 0.95f);  // black as the race opens
    harness.StepSeconds(1.f);
    EXPECT_NEAR(fade.color.a, 0.5f, 0.05f);  // fading at 0.5 a second
    harness.StepSeconds(1.1f);
    EXPECT_LE(fade.color.a, 0.f);
    // The image covers the screen, so as a raycast target it would catch the clicks meant for the
    // buttons beneath it even when fully clear.
    EXPECT_FALSE(fade.raycastTarget);  // never in the way of a button

    // Leaving only starts the fade. After 0.8 s the level is still loaded and almost black, and by
    // 1.2 s the menu has replaced it.
    ui().Exit();
    harness.StepSeconds(0.8f);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 2);  // still fading to black
    EXPECT_GT(ui().screenFade->color.a, 0.7f);
    harness.StepSeconds(0.4f);
    EXPECT_EQ(SceneManager::activeName(), "Menu");
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

// The selector buttons are clicked, not held, yet the matching pedal must stay pressed after the
// click ends. Choosing another one releases the pedal before it.
TEST_F(LevelScene, DriveSelectorLatchesAPedalAndLightsItsIndicator) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    PrefStore::SetString(keys::Controls, "buttons");
    LoadLevel(1);
    StepToStart();
    GameObject* controls = GameObject::Find("WavoCanvas/Controller Buttons");
    ASSERT_NE(controls, nullptr);
    auto* onScreen = controls->GetComponent<platform::OnScreenControls>();
    ASSERT_TRUE(onScreen && onScreen->handbrake);
    EXPECT_EQ(onScreen->handbrake->gameObject(), GameObject::Find("WavoCanvas/Controller Buttons/Handbrake"));
    Transform* nos = controls->transform().Find("NOSBoat/NOSimage");
    ASSERT_NE(nos, nullptr);  // there for the nitro, hidden until boats boost
    // Each row ties a selector button to its indicator and to the pedal it holds down: forward to
    // gas, reverse to brake, neutral to handbrake.
    const struct {
        const char* button;
        const char* light;
        platform::TouchButton* held;
    } rows[] = {{"DriveForward", "ForwardImage", onScreen->gas.get()},
                {"DriveReverse", "ReverseImage", onScreen->brake.get()},
                {"DriveNeutral", "NeutralImage", onScreen->handbrake.get()}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        ASSERT_TRUE(UiPointer::ClickObject(GameObject::Find(std::string("WavoCanvas/Controller Buttons/") + r.button)));
        harness.Step();
        // Every row is checked after each click. After "DriveReverse", for example, the brake must
        // be pressed and the gas and handbrake released, with only the reverse light on.
        for (const auto& other : rows) {
            EXPECT_EQ(other.held->pressed, other.held == r.held);
            // This compares the pointers, not the letters. It works because both come from the
            // same table, so they are equal only when the two rows are the same.
            EXPECT_EQ(controls->transform().Find(other.light)->gameObject()->activeSelf(), other.light == r.light);
        }
    }
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

TEST_F(LevelScene, RespawnButtonPutsThePlayerBackOnTheCourse) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    LoadLevel(1);
    StepToStart();
    harness.StepSeconds(2.f);
    Statistics* p = player();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->lastPassedNode, nullptr);
    // The position is copied before the boat is moved, so later changes to the last passed node
    // cannot shift the point being compared.
    const Vector3 node = p->lastPassedNode->position();
    p->transform()->SetPosition({5000.f, 0.f, 5000.f});  // far off the course
    ASSERT_TRUE(UiPointer::ClickObject(GameObject::Find("WavoCanvas/Respawn_UI")));
    harness.StepSeconds(1.f);
    const Vector3 at = p->transform()->position();
    // The boat was thousands of units away, so being within 60 of the node means the button
    // brought it back. Height is left out because the boat may be above or below the node.
    EXPECT_LT(std::hypot(at.x - node.x, at.z - node.z), 60.f);
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

// The needle turns through 240 degrees, from 120 at rest to -120 at a speed of 300 or more. A
// speed of 75 is a quarter of the range and gives 120 - 60 = 60.
TEST_F(LevelScene, GaugeNeedleAndTheBoatsReadoutsFollowTheSpeed) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    PrefStore::SetString(keys::Controls, "buttons");
    LoadLevel(1);
    StepToStart();
    RaceUI::VehicleUI& v = ui().vehicleUI;
    ASSERT_TRUE(v.needle);
    harness.Step();
    EXPECT_NEAR(v.needleRotation, 120.f, 1.f);  // at rest: left of up
    // The pointer id -7 marks this finger, and the release must use the same id to end this press.
    ASSERT_TRUE(UiPointer::PressObject(GameObject::Find("WavoCanvas/Controller Buttons/Gas"), -7));
    harness.StepSeconds(6.f);
    UiPointer::Release(-7);
    auto* vc = player()->GetComponent<platform::VehicleController>();
    ASSERT_NE(vc, nullptr);
    const float speed = vc->speed();
    EXPECT_GT(speed, 60.f);
    // One more step lets the gauge catch up, and the speed is then read again, since it has
    // changed since the value taken above.
    harness.Step();
    EXPECT_NEAR(v.needleRotation, 120.f - 240.f * std::min(1.f, vc->speed() / 300.f), 3.f);
    ASSERT_TRUE(v.speedText3D && v.gearText3D);  // found on the player's boat by name
    // The readouts on the boat must match the HUD texts exactly, so both have to show the same
    // speed and gear in the same step.
    EXPECT_EQ(v.speedText3D->text, v.currentSpeed->text());
    EXPECT_EQ(v.gearText3D->text, v.currentGear->text());
}

}  // namespace
}  // namespace race_test
