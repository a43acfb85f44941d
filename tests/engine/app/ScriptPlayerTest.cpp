// The script player against a small fixture scene: a button that stores a
// key when clicked, a title text, a switched-off button, a key counter and a
// name field that stores what was typed when its edit ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Stores how many frames Space was held.
class SpaceCounter : public Component {
public:
    // Adds one for each frame in which the key is down, so the stored number is a duration in
    // frames: half a second at 60 frames a second gives 30.
    void OnFrame() override {
        if (Input::GetKey(Key::Space)) PrefStore::SetInt("SpaceFrames", PrefStore::GetInt("SpaceFrames") + 1);
    }
};

// An on-screen pedal: stores how many frames a finger was on it.
class Pedal : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Set by the finger going down and cleared by it going up. OnFrame only reads it, so a finger
    // that stays on the pedal counts in every frame without further events.
    bool held = false;
    void OnPointerDown(const PointerEventData&) override { held = true; }
    void OnPointerUp(const PointerEventData&) override { held = false; }
    void OnFrame() override {
        if (held) PrefStore::SetInt("GasFrames", PrefStore::GetInt("GasFrames") + 1);
    }
};

// Stores the application's pauses and returns as a string of 1s and 0s.
class PauseRecorder : public Component {
public:
    void OnAppPause(bool paused) override {
        // Appends to what is stored, so order and repeats both show: away, back, away reads "101".
        PrefStore::SetString("Pauses", PrefStore::GetString("Pauses") + (paused ? "1" : "0"));
    }
};

// Makes a placed object with an Image. The name becomes one step of the object's path, so it must
// match the paths in the scripts letter for letter, and the Image is what expect-fill reads on the
// Play Button.
GameObject* Box(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = s.CreateObject(name, parent);
    RectTransform::Of(g)->Place({0, 0}, pos, size, {0, 0});
    g->AddComponent<Image>();
    return g;
}

// The scripts below address objects by the names given here, from the canvas down, as in
// Canvas/Panel/Title. Renaming or moving an object therefore means changing the scripts and the
// expected messages too.
void BuildFixture(Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = s.CreateObject("Panel", canvas);
    RectTransform::Of(panel)->Stretch();
    GameObject* titleObject = s.CreateObject("Title", panel);
    Text* title = titleObject->AddComponent<Text>();
    title->SetText("Ready");
    // Leaves the title out of pointer hits, so it can't take a click meant for something else.
    title->raycastTarget = false;
    Button* play = Box(s, "Play Button", panel, {100, 100}, {200, 80})->AddComponent<Button>();
    // The listener has two visible effects, a stored key and a changed text, so a script can check
    // a click through expect-pref as well as expect-text. The captured pointer is to an object of
    // the same scene.
    play->AddListener([title] {
        PrefStore::SetInt("Clicked", 1);
        title->SetText("Go!");
    });
    GameObject* locked = Box(s, "Locked", panel, {400, 100}, {200, 80});
    locked->AddComponent<Button>();
    // Kept inactive so that expect-active has a 0 to find and a hold on it has a reason to fail.
    locked->SetActive(false);
    auto* name = Box(s, "Name", panel, {100, 300}, {300, 60})->AddComponent<InputField>();
    // The limit counts characters, not bytes: "Zoë Marine" is 10 characters but 11 bytes in UTF-8,
    // and it fits.
    name->SetCharacterLimit(10);
    name->onEndEdit.AddListener([](const std::string& typed) { PrefStore::SetString("Typed", typed); });
    s.CreateObject("Counter")->AddComponent<SpaceCounter>();
    s.CreateObject("Pauses")->AddComponent<PauseRecorder>();
    // A second canvas with a space in a child's name, so paths are tried from another root and
    // with spaces in them.
    GameObject* hud = s.CreateObject("WavoCanvas");
    hud->AddComponent<Canvas>();
    GameObject* buttons = s.CreateObject("Controller Buttons", hud);
    RectTransform::Of(buttons)->Stretch();
    Box(s, "Gas", buttons, {1100, 50}, {120, 120})->AddComponent<Pedal>();
}

// Screen, input, event system and scene registry are reached through static calls and outlast a
// test, so the constructor puts them into a known state before any scene is built. Registering
// only names the builder; the scene is made when Play or a test loads it.
class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        Device::SetScreenSize(1280, 720);
        Input::Reset();
        EventSystem::Get().Reset();
        SceneManager::ClearRegistry();
        SceneManager::Register(0, "Fixture", BuildFixture);
    }
    ~ScriptPlayerTest() override {
        // Drops the registered builder so that a later test doesn't find this fixture under index
        // 0.
        SceneManager::ClearRegistry();
        Input::Reset();
    }

    // Boots the fixture the way the executable does and plays to the end.
    void Play(const std::string& script) {
        std::string error;
        // An assertion in a helper returns from the helper alone. After a script that doesn't
        // parse, the calling test goes on and its own checks fail as well.
        ASSERT_TRUE(player.LoadText(script, "fixture.script", error)) << error;
        // Has to come before the scene is loaded, so that objects reading a key while they are
        // built find the script's value.
        player.ApplyPrefsBeforeBoot();
        SceneManager::LoadScene(0);
        // Carries out the requested change at once, so the first Step already runs the fixture.
        h.world().SwitchSceneNow();
        // The frame is stepped first and the player updated after it, so the script's first line
        // sees a scene that has run one frame. The limit of 10000 frames, about 166 s at 60 a
        // second, keeps a script that never finishes from hanging the test.
        for (frames = 0; frames < 10000 && !player.finished(); ++frames) {
            h.Step();
            player.Update();
        }
        ASSERT_TRUE(player.finished());
    }

    testing_support::SceneHarness h;
    ScriptPlayer player;
    int frames = 0;  // played until the run was over
};

TEST_F(ScriptPlayerTest, PlaysAPassingScript) {
    std::vector<std::string> shots;
    // The hook stands in for drawing: it notes the file name and returns true for success, so the
    // test checks that the name, space included, arrives whole.
    player.SetScreenshotHook([&](const std::string& file, std::string&) {
        shots.push_back(file);
        return true;
    });
    // A press or hold doesn't hold up the lines after it. Space for 0.5 s and Gas for 0.25 s run
    // side by side during the last wait, giving 30 and 15 frames, and neither adds its length to
    // the total time. Clicked is expected to be 0 before anything has stored it, so an absent key
    // passes for 0.
    Play(R"(# the fixture's one button
set-pref "Player Name" string Zoë Marin
set-pref Laps int 3
set-pref Volume float 0.5

expect-scene 0
expect-pref "Player Name" Zoë Marin
expect-pref Laps 3
expect-pref Volume 0.50
expect-pref Clicked 0
expect-text Canvas/Panel/Title Ready
wait 0.5
click Canvas/Panel/Play Button
expect-pref Clicked 1
expect-text Canvas/Panel/Title "Go!"
expect-active Canvas/Panel/Locked 0
expect-active Canvas/Panel 1
expect-fill Canvas/Panel/Play Button above 0.99
press Space 0.5
hold WavoCanvas/Controller Buttons/Gas 0.25
wait 1
expect-pref SpaceFrames 30
expect-pref GasFrames 15
screenshot after click.png
)");
    EXPECT_EQ(player.exitCode(), 0);
    // The message is built only when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(player.failures().empty()) << player.failures().front();
    EXPECT_EQ(shots, (std::vector<std::string>{"after click.png"}));
    // Two waits (0.5 s and 1 s) and the click's and the hold's frames.
    EXPECT_NEAR(Time::unscaledTime(), 1.5f + 2.f / 60.f, 1.f / 60.f + 1e-3f);
}

TEST_F(ScriptPlayerTest, FailedExpectationsNameTheirLinesAndAFailedClickEndsTheRun) {
    Play(R"(expect-pref Clicked 1
expect-text Canvas/Panel/Title Go
expect-active Canvas/Panel/Locked 1
expect-scene 3
expect-text Canvas/Nowhere x
expect-fill "Canvas/Panel/Play Button" below 0.5
hold Canvas/Panel/Locked 1
click Canvas/Panel/Locked
expect-pref Laps 3
)");
    EXPECT_EQ(player.exitCode(), 1);
    // Each entry repeats file, line number and the command as written, quotes included, followed
    // by what was found. A key nobody stored is reported as absent, and a fill is shown with three
    // decimals.
    const std::vector<std::string> expected = {
        "fixture.script:1: expect-pref Clicked 1\n  found: absent",
        "fixture.script:2: expect-text Canvas/Panel/Title Go\n  found: \"Ready\"",
        "fixture.script:3: expect-active Canvas/Panel/Locked 1\n  found: 0 (inactive)",
        "fixture.script:4: expect-scene 3\n  found: 0 \"Fixture\"",
        "fixture.script:5: expect-text Canvas/Nowhere x\n  found: no object at Canvas/Nowhere",
        "fixture.script:6: expect-fill \"Canvas/Panel/Play Button\" below 0.5\n  found: fill 1.000",
        "fixture.script:7: hold Canvas/Panel/Locked 1\n  found: Canvas/Panel/Locked is inactive",
    };
    EXPECT_EQ(player.failures(), expected);  // lines 8 and 9 never run
}

// The script's first line runs after the first frame; the run is over at the
// frame where its last line has finished.
struct LastLineCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    const char* script;
    int frames;
    const char* counter;  // frames the key or finger was seen held, or nullptr
    int held;
};

// Takes the scene and Play from the fixture above and adds only the parameter.
class ScriptLastLine : public ScriptPlayerTest, public ::testing::WithParamInterface<LastLineCase> {};

TEST_P(ScriptLastLine, LastsItsFullTime) {
    const LastLineCase& c = GetParam();
    Play(c.script);
    EXPECT_EQ(frames, c.frames) << c.script;
    EXPECT_EQ(player.exitCode(), 0);
    if (c.counter) {
        EXPECT_EQ(PrefStore::GetInt(c.counter), c.held) << c.script;
    }
}

// The leading 1 is the frame before the first line runs. Two waits of 1 s and 5 s then take
// exactly 360 more, with none lost between them. A press or hold in last place keeps the run going
// until it is released, and a 0.5 s press inside a 1 s press of the same key doesn't shorten it:
// 60 frames held.
INSTANTIATE_TEST_SUITE_P(
    Runs, ScriptLastLine,
    ::testing::Values(LastLineCase{"TwoWaits", "wait 1\nwait 5\n", 1 + 6 * 60, nullptr, 0},
                      LastLineCase{"OneWait", "wait 0.5\n", 1 + 30, nullptr, 0},
                      LastLineCase{"Press", "press Space 2\n", 1 + 2 * 60, "SpaceFrames", 2 * 60},
                      LastLineCase{"OverlappingPresses", "press Space 1\npress Space 0.5\n", 1 + 60, "SpaceFrames", 60},
                      LastLineCase{"Hold", "hold WavoCanvas/Controller Buttons/Gas 1.5\n", 1 + 90, "GasFrames", 90},
                      LastLineCase{"Expectation", "expect-scene 0\n", 1, nullptr, 0}),
    [](const ::testing::TestParamInfo<LastLineCase>& i) { return std::string(i.param.name); });

TEST_F(ScriptPlayerTest, TypesIntoTheFocusedFieldAndReturnEndsTheEdit) {
    // The click gives the field the focus that type needs. The quotes keep the leading space of "
    // Marinetti", and the limit of 10 cuts the text to "Zoë Marine". Typed stays empty until
    // Return ends the edit; as the press doesn't block, the wait of 0.2 s gives it time to take
    // effect.
    Play(R"(click Canvas/Panel/Name
type Zoë
expect-text Canvas/Panel/Name Zoë
type " Marinetti"
expect-text Canvas/Panel/Name Zoë Marine
expect-pref Typed ""
press Return 0.1
wait 0.2
expect-pref Typed Zoë Marine
type more
expect-pref Typed nothing
)");
    EXPECT_EQ(player.exitCode(), 1);
    // After the edit has ended the field no longer takes text: the run ends there.
    const std::vector<std::string> expected = {
        "fixture.script:10: type more\n  found: no text field has the focus (Canvas/Panel/Name is selected)"};
    EXPECT_EQ(player.failures(), expected);
}

TEST_F(ScriptPlayerTest, ScreenshotHookFailureFailsTheRun) {
    // Returning false marks the failure, and the text put into error ends up behind "no
    // screenshot: " in the report.
    player.SetScreenshotHook([](const std::string&, std::string& error) {
        error = "no window";
        return false;
    });
    Play("screenshot menu.png\n");
    ASSERT_EQ(player.failures().size(), 1u);
    EXPECT_EQ(player.failures()[0], "fixture.script:1: screenshot menu.png\n  found: no screenshot: no window");
}

TEST_F(ScriptPlayerTest, AppPauseSendsTheApplicationAwayAndBack) {
    // The recorder adds one digit for each change, so 1, 0, 1 gives "101". The last app-pause
    // leaves the application away, and the expectation after it still runs.
    Play("app-pause 1\nwait 0.5\napp-pause 0\napp-pause 1\nexpect-pref Pauses 101\n");
    EXPECT_TRUE(player.failures().empty()) << player.failures()[0];
}

TEST_F(ScriptPlayerTest, ExpectationsThatNeverRanAreFailures) {
    std::string error;
    ASSERT_TRUE(player.LoadText("expect-scene 0\nwait 5\nexpect-pref Clicked 1\nclick Play Button\nexpect-scene 0\n"
                                "expect-fill Gauge below 0.5\n",
                                "late.script", error));
    SceneManager::LoadScene(0);
    h.world().SwitchSceneNow();
    for (int i = 0; i < 10; ++i) {  // the run ends long before the wait does
        h.Step();
        player.Update();
    }
    ASSERT_FALSE(player.finished());
    player.FailUnrunExpectations();
    const std::vector<std::string> expected = {
        "late.script:3: expect-pref Clicked 1\n  found: never ran (the run ended first)",
        "late.script:5: expect-scene 0\n  found: never ran (the run ended first)",
        "late.script:6: expect-fill Gauge below 0.5\n  found: never ran (the run ended first)"};
    EXPECT_EQ(player.failures(), expected);
    EXPECT_EQ(player.exitCode(), 1);
}

TEST(ScriptParsing, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"fly away", "s:1: unknown command 'fly': fly away"},
        {"# ok\n\nwait soon", "s:3: bad number of seconds 'soon': wait soon"},
        {"wait 1 2", "s:1: bad number of seconds '1 2': wait 1 2"},
        {"press Hyper 1", "s:1: unknown key 'Hyper': press Hyper 1"},
        {"press Space", "s:1: bad number of seconds '': press Space"},
        {"wait 1\nset-pref A int 1", "s:2: set-pref must come before every other command"},
        {"set-pref A int 1.5", "s:1: bad integer '1.5': set-pref A int 1.5"},
        {"set-pref A bool 1", "s:1: unknown type 'bool' (int, float or string)"},
        {"expect-active Canvas 2", "s:1: expect-active needs PATH 0|1"},
        {"expect-scene one", "s:1: bad scene index 'one'"},
        {"expect-fill Canvas sideways 0.5", "s:1: expect-fill needs PATH below|above VALUE"},
        {"expect-fill Canvas below", "s:1: expect-fill needs PATH below|above VALUE"},
        {"expect-text \"Canvas/Title Ready", "s:1: unterminated quote"},
        {"click", "s:1: click needs an object path"},
        {"hold Canvas/Gas", "s:1: hold needs PATH SECONDS"},
        {"type   ", "s:1: type needs the text to type"},
        {"app-pause yes", "s:1: app-pause needs 0 or 1"},
        {"app-pause", "s:1: app-pause needs 0 or 1"},
    };
    for (const Case& c : cases) {
        // A new player for each case, so nothing from one failed load can reach the next.
        ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.LoadText(c.script, "s", error)) << c.script;
        // Position 0 makes rfind test for a prefix: the message must begin with the expected text
        // but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    ScriptPlayer p;
    std::string error;
    // A file that can't be opened has no line to name, so the message starts with the path alone.
    EXPECT_FALSE(p.Load("/nonexistent/flow.script", error));
    EXPECT_EQ(error, "/nonexistent/flow.script: cannot read the script");
}

TEST(ScriptParsing, QuotedKeysAndPaths) {
    ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(
        p.LoadText("set-pref \"Sound Status\" int 1\nset-pref Name string \"  padded \"\n"
                   "expect-active \"WavoCanvas/Controller Buttons/Gas\" 1\n",
                   "s", error))
        << error;
    // Only the two set-pref lines are collected here; the expect-active line isn't. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(p.prefsBeforeBoot().size(), 2u);
    EXPECT_EQ(p.prefsBeforeBoot()[0].key, "Sound Status");
    EXPECT_EQ(std::get<int32_t>(p.prefsBeforeBoot()[0].value), 1);
    // Quotes keep the spaces at both ends. std::get throws if the value was stored under another
    // type, so this checks the type as well.
    EXPECT_EQ(std::get<std::string>(p.prefsBeforeBoot()[1].value), "  padded ");
}

}  // namespace
