// The nitro gauge, its button, key and kick, and the finger hint.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "game/boat/CheckNosBtn.h"
#include "game/boat/NOSController.h"
#include "game/race/RaceManager.h"
#include "game/state/PrefKeys.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

namespace nitro_test {

using namespace engine;
using namespace game;

GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}

// The boat HUD's nitro button (a hit-testable gauge with the fill image on
// it, which lets clicks through), a player boat, flames, the blur and a race
// manager that the test starts by hand (its object stays inactive).
class Nitro : public ::testing::Test {
protected:
    // Only SpeedBlurr is assigned by hand. The controller has to find the gauge, the race manager,
    // the boat and the flames itself. The flags leave out the whole boat or just its body, for the
    // derived fixtures below.
    explicit Nitro(bool withPlayer = true, bool withBody = true) {
        Input::AttachToWorld();
        harness.Build([&] {
            GameObject* rmObject = Make("RaceManager");
            rmObject->SetActive(false);
            race = rmObject->AddComponent<RaceManager>();
            GameObject* wavo = Make("WavoCanvas");
            RectTransform::Of(wavo);
            wavo->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
            GameObject* controls = Make("Controller Buttons", wavo);
            RectTransform::Of(controls)->Stretch();
            GameObject* button = Make("NOSBoat", controls);
            RectTransform::Of(button)->Place({0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
            button->AddComponent<Image>();
            GameObject* fillObject = Make("NOSimage", button);
            RectTransform::Of(fillObject)->Stretch();
            gauge = fillObject->AddComponent<Image>();
            gauge->raycastTarget = false;
            if (withPlayer) {
                boat = Make("Boat");
                boat->tag = "Player";
                if (withBody) {
                    body = boat->AddComponent<Rigidbody>();
                    // With gravity off, nothing in the fixture but the nitro kick pushes the body,
                    // so Speed() can be compared with multiples of 25.
                    body->useGravity = false;
                }
                flames = Make("Flames", boat);
                flames->tag = "nos";
            }
            blur = Make("Blur");
            nos = Make("NOSController")->AddComponent<NOSController>();
            nos->SpeedBlurr = blur;
        });
    }
    // The time scale is static and the paused case changes it, so it goes back to 1 for the next
    // test. Input detaches here while the harness, a member destroyed after this body, still
    // exists.
    ~Nitro() override {
        Input::DetachFromWorld();
        Input::Reset();
        Time::SetTimeScale(1.f);
    }
    // Past the 4 s start-up, race started, gauge at `fill`.
    void Ready(float fill = 1.f) {
        // The wait has to pass the four-second mark, when the flames are found and hidden. The
        // fill is set last, so the steps before it cannot alter the value a test starts from.
        harness.StepSeconds(4.1f);
        race->raceStarted = true;
        gauge->SetFillAmount(fill);
    }
    // Reads 0 when there is no boat or the boat has no body.
    float Speed() const { return body ? glm::length(body->velocity()) : 0.f; }

    testing_support::SceneHarness harness;
    RaceManager* race = nullptr;
    Image* gauge = nullptr;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    GameObject* flames = nullptr;
    GameObject* blur = nullptr;
    NOSController* nos = nullptr;
};

// At 3.9 s the boat is already known but the flames still show. By 4.1 s the flames are found, and
// they and the blur are hidden.
TEST_F(Nitro, StartUpFindsItsPartsAndHidesFlamesAndBlurAfterFourSeconds) {
    EXPECT_EQ(nos->NosImage.get(), gauge);
    EXPECT_EQ(nos->RaceManagerScript.get(), race);
    harness.StepSeconds(3.9f);
    EXPECT_TRUE(flames->activeSelf());
    EXPECT_EQ(nos->CurrentPlayerVehicle.get(), boat) << "found 3.5 s in";
    harness.StepSeconds(0.2f);
    EXPECT_EQ(nos->carFlames.get(), flames);
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_FALSE(blur->activeSelf());
}

// The flames are off before the lookup, so a search that skipped inactive objects would miss them
// and the shot would have nothing to switch on.
TEST_F(Nitro, FlamesHiddenOnThePlayersBoatAreFoundToo) {
    flames->SetActive(false);
    Ready();
    EXPECT_EQ(nos->carFlames.get(), flames);
    nos->NOSbtnPressed();
    harness.Step();
    EXPECT_TRUE(flames->activeSelf());
}

// The gauge gains 0.2 per second and burns 0.15 per second. 2.5 s give 0.5, three more would give
// 1.1 but stop at 1, and a full gauge lasts 1 / 0.15 = 6.67 s.
TEST_F(Nitro, TheGaugeFillsInFiveSecondsAndBurnsDownInAboutSixPointSeven) {
    Ready(0.f);
    harness.StepSeconds(2.5f);
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.01f);
    harness.StepSeconds(3.f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.f) << "held at full";
    nos->NOSbtnPressed();
    harness.Step();
    EXPECT_TRUE(nos->FillBool);
    harness.StepSeconds(3.f);
    // The extra 1/60 s is the frame stepped right after the press, which already burns: 1 - 0.15 *
    // 3.017 = 0.547.
    EXPECT_NEAR(gauge->fillAmount(), 1.f - 0.15f * (3.f + 1.f / 60.f), 0.01f);
    EXPECT_TRUE(flames->activeSelf());
    EXPECT_TRUE(blur->activeSelf());
    harness.StepUntil([&] { return !nos->FillBool; });
    // Start-up 4.1 s, filling 5.5 s and a full burn of 6.67 s add up to about 16.27 s on the game
    // clock. The tolerance takes up the odd frames.
    EXPECT_NEAR(Time::time(), 4.1f + 5.5f + 1.f / 0.15f, 0.1f);
    EXPECT_LE(gauge->fillAmount(), 0.01f);
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_FALSE(blur->activeSelf());
    // 30 frames of 1/60 s are half a second, which brings back 0.1.
    harness.Step(30);
    EXPECT_NEAR(gauge->fillAmount(), 0.2f * 0.5f, 0.01f) << "refilling from empty";
}

TEST_F(Nitro, ALongFrameEndsTheBurnOnThatFrame) {
    Ready(0.05f);
    // Set directly, because a press needs a full gauge and this one starts at 0.05.
    nos->FillBool = true;
    // 0.05 - 0.15 would be -0.1, so the fill has to stop at 0 and the burn has to end in this same
    // frame.
    World::Get().Frame(1.f);  // 0.15 burnt, well past empty
    EXPECT_FALSE(nos->FillBool);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.f);
}

TEST_F(Nitro, OneKickOfTwentyFiveAlongTheBoatPerFiring) {
    boat->transform().SetEulerAngles({0.f, 90.f, 0.f});  // facing +X
    Ready();
    nos->NOSbtnPressed();
    // A second kick would show as 50 along X instead of 25.
    nos->NOSbtnPressed();  // the same frame: already burning
    harness.Step();
    EXPECT_NEAR(body->velocity().x, 25.f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0.f, 1e-3f);
    harness.Step(10);
    // Eleven frames burn only 0.15 * 11 / 60 = 0.03 of the gauge, so the first shot is still
    // running.
    nos->NOSbtnPressed();  // burning: ignored
    harness.Step();
    EXPECT_NEAR(Speed(), 25.f, 1e-3f);
}

// Each row breaks one condition and keeps the other two met, so a press that fires points to the
// one condition that failed to hold it back.
TEST_F(Nitro, PressesThatDoNotFire) {
    const struct Case {
        const char* name;
        bool started;
        float fill;
        float timeScale;
    } cases[] = {
        {"before the start", false, 1.f, 1.f},
        {"gauge not full", true, 0.99f, 1.f},
        {"paused", true, 1.f, 0.f},
    };
    Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race->raceStarted = c.started;
        gauge->SetFillAmount(c.fill);
        Time::SetTimeScale(c.timeScale);
        nos->NOSbtnPressed();
        harness.Step();
        EXPECT_FALSE(nos->FillBool);
        EXPECT_FALSE(nos->NosBool);
        // A kick stored during the pause would come out in the frame after time resumes.
        Time::SetTimeScale(1.f);
        harness.Step();
        EXPECT_FLOAT_EQ(Speed(), 0.f) << "no kick, not even on resume";
    }
}

TEST_F(Nitro, TheButtonClickLandsOnTheHitTestableGaugeAndFires) {
    Ready();
    // A finger on the gauge image, which lets the pointer through to the button under it.
    const ClickResult r = UiPointer::ClickAt(RectTransform::Of(nos->NOSBtn.get())->screenPivot());
    // Asserted so that a click that hits nothing stops here with its reason, before the handler is
    // compared.
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.handler, nos->NOSBtn->transform().parent()->gameObject());
    harness.Step();
    EXPECT_TRUE(nos->FillBool);
    EXPECT_NEAR(Speed(), 25.f, 1e-3f);
}

TEST_F(Nitro, HoldingKeyXFiresAgainOnlyWhenTheGaugeIsFullAgain) {
    Ready();
    // Fed down once and not released, so the key stays held through the burn and the refill.
    Input::FeedKey(Key::X, true);
    harness.Step();
    EXPECT_TRUE(nos->FillBool);
    const float fired = Time::time();
    harness.StepUntil([&] { return !nos->FillBool; });
    const float empty = Time::time();
    // Each phase is timed from the event that ended the one before, 6.67 s of burning and then 5 s
    // of refilling, so the frame error of the first does not carry into the second.
    EXPECT_NEAR(empty - fired, 1.f / 0.15f, 0.05f);
    harness.StepUntil([&] { return nos->FillBool; });
    EXPECT_NEAR(Time::time() - empty, 5.f, 0.05f) << "refilled, then fired on the first full frame";
    harness.Step();  // the kick lands in the next update
    EXPECT_NEAR(Speed(), 50.f, 1e-2f) << "a second kick";
}

TEST_F(Nitro, TheGamePadsXButtonFiresToo) {
    Ready();
    Input::FeedGamepadConnected(true);
    Input::FeedGamepadButton(GamepadButton::X, true);
    // The button is read in one frame and the kick lands in the next, hence two steps.
    harness.Step(2);
    EXPECT_TRUE(nos->FillBool);
    EXPECT_NEAR(Speed(), 25.f, 1e-3f);
}

class NitroWithoutBoat : public Nitro {
protected:
    // TEST_F creates its fixture through the default constructor, so the flag has to be passed by
    // a derived class.
    NitroWithoutBoat() : Nitro(false) {}
};

// boat, body and flames all stay null here. Burning and the blur must not depend on any of them.
TEST_F(NitroWithoutBoat, FiringWithoutAPlayerStillDrainsTheGauge) {
    Ready();
    nos->NOSbtnPressed();
    harness.Step(2);
    EXPECT_TRUE(nos->FillBool);
    EXPECT_LT(gauge->fillAmount(), 1.f);
    EXPECT_TRUE(blur->activeSelf());
}

class NitroWithoutBody : public Nitro {
protected:
    NitroWithoutBody() : Nitro(true, false) {}
};

// The kick has no body to push, but that must not hold back the flames or the burn.
TEST_F(NitroWithoutBody, FiringWithoutABodyShowsTheFlamesAndBurns) {
    Ready();
    nos->NOSbtnPressed();
    harness.Step(2);
    EXPECT_TRUE(nos->FillBool);
    EXPECT_TRUE(flames->activeSelf());
}

// ------------------------------------------------------------ finger hint

struct HintCase {
    const char* name;
    int buildIndex;
    // The key goes from 0 to 1 with the hint in scene 2 and from 1 to 2 with the one in scene 3.
    // The other combinations in the table leave it as it was.
    int stored;  // "NosTutDB" before
    int storedAfter;
    bool shown;  // the finger, 10 s in
};

class NitroHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(NitroHint, ShownOnceInLevelOneThenOnceInLevelTwo) {
    const HintCase& c = GetParam();
    testing_support::SceneHarness harness;
    GameObject* finger = nullptr;
    // The builder runs when the scene is switched to, so finger stays null until SwitchSceneNow
    // below. It captures locals by reference, which must outlive that switch.
    SceneManager::Register(c.buildIndex, "Hint" + std::to_string(c.buildIndex), [&](Scene&) {
        GameObject* button = Make("NOSBoat");
        finger = Make("Finger", button);
        // In scenes 2 and 3 the finger starts hidden. Elsewhere it starts visible, so the check at
        // 9.9 s proves that CheckNosBtn hides it there.
        finger->SetActive(c.buildIndex < 2 || c.buildIndex > 3);
        button->AddComponent<CheckNosBtn>()->FinguiringObjj = finger;
    });
    // Stored before the load, because the component acts on the key when it is activated.
    PrefStore::SetInt(keys::NosTutDB, c.stored);
    SceneManager::LoadScene(c.buildIndex);
    World::Get().SwitchSceneNow();
    harness.StepSeconds(9.9f);
    EXPECT_FALSE(finger->activeSelf());
    harness.StepSeconds(0.2f);
    EXPECT_EQ(finger->activeSelf(), c.shown);
    EXPECT_EQ(PrefStore::GetInt(keys::NosTutDB), c.storedAfter);
}

// level2_first has no hint and leaves the key at 0: scene 3 shows the finger only after scene 2
// has moved the key to 1.
INSTANTIATE_TEST_SUITE_P(Levels, NitroHint,
                         ::testing::Values(HintCase{"level1_first", 2, 0, 1, true},
                                           HintCase{"level1_again", 2, 1, 1, false},
                                           HintCase{"level2_after_level1", 3, 1, 2, true},
                                           HintCase{"level2_first", 3, 0, 0, false},
                                           HintCase{"level2_again", 3, 2, 2, false}, HintCase{"level3", 4, 0, 0, false},
                                           HintCase{"menu", 1, 1, 1, false}),
                         [](const auto& i) { return testing_support::ParamName(i.param.name); });

TEST(NitroHintTest, LeavingBeforeTenSecondsCancelsTheHintButKeepsTheKey) {
    testing_support::SceneHarness harness;
    GameObject* button = nullptr;
    GameObject* finger = nullptr;
    SceneManager::Register(2, "Level01", [&](Scene&) {
        button = Make("NOSBoat");
        finger = Make("Finger", button);
        finger->SetActive(false);
        button->AddComponent<CheckNosBtn>()->FinguiringObjj = finger;
    });
    SceneManager::LoadScene(2);
    World::Get().SwitchSceneNow();
    harness.StepSeconds(5.f);
    // Switching the button off at 5 s cancels the running wait. The key already went to 1 on the
    // first activation, so the second one starts no new wait, and the 11 s that follow would be
    // long enough to reveal one.
    button->SetActive(false);
    harness.StepSeconds(6.f);
    button->SetActive(true);  // activation again: the key has moved on, no new hint
    harness.StepSeconds(11.f);
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_EQ(PrefStore::GetInt(keys::NosTutDB), 1);
}

}  // namespace nitro_test
