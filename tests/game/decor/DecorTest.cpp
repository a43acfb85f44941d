// Decor and utility behaviours: what each one visibly does after a few
// frames, and their edge cases (same-point targets, an overshooting fill, a
// frame of no time for the readout, removal on the weakest devices).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/decor/BallonAnima.h"
#include "game/decor/DestroyOneGB.h"
#include "game/decor/DisableObjecta.h"
#include "game/decor/FPSParticleSystemScaler.h"
#include "game/decor/FillingArrow.h"
#include "game/decor/FinishRotationScript.h"
#include "game/decor/HUDFPS.h"
#include "game/decor/MouseLock.h"
#include "game/decor/RandTEXChange.h"
#include "game/decor/RotationScript.h"
#include "game/decor/ScrollingTextures.h"
#include "game/decor/TESTSCRIPT.h"
#include "game/decor/TutIconScriptt.h"
#include "game/decor/shrkAnimationScript.h"
#include "game/state/PrefKeys.h"
#include "support/SceneHarness.h"

namespace decor_test {

using namespace engine;
using namespace game;
using testing_support::SceneHarness;

// The position is a world position and the object is returned, so a case can place an object and
// chain AddComponent onto it in one expression.
GameObject* At(SceneHarness& h, const std::string& name, Vector3 p) {
    GameObject* g = h.Create(name);
    g->transform().SetPosition(p);
    return g;
}

// Each behaviour: built in a fresh scene, run for `seconds`, then checked.
struct DecorCase {
    // Doubles as the test's name once the generator below has replaced its punctuation and spaces.
    // gtest rejects duplicate names, so two entries must differ in more than punctuation.
    const char* what;
    // Runs inside the harness's Build, while the check it returns runs after the frames. The
    // checks capture their pointers by value because the locals of build are gone by then.
    std::function<std::function<void()>(SceneHarness&)> build;  // returns the check
    float seconds;
};

const DecorCase kDecor[] = {
    {"balloon heads for the first target at its speed",
     [](SceneHarness& h) {
         auto* b = At(h, "Balloon", {0.f, 0.f, 0.f})->AddComponent<BallonAnima>();
         // The targets lie on opposite sides of the start, so the sign of z alone tells which one
         // the balloon went for.
         b->Target1 = At(h, "T1", {0.f, 0.f, 100.f});
         b->Target2 = At(h, "T2", {0.f, 0.f, -100.f});
         b->speed = 6.f;
         return std::function<void()>([b] {
             EXPECT_EQ(b->counter, 1);
             // One second at speed 6 covers 6 of the 100 units, so the balloon is still on its
             // first leg. The 0.11 tolerance is a little under 0.02 s of travel.
             EXPECT_NEAR(b->transform()->position().z, 6.f, 0.11f);
         });
     },
     1.f},
    {"balloon turns round at the target and shuttles",
     [](SceneHarness& h) {
         auto* b = At(h, "Balloon", {0.f, 0.f, 0.f})->AddComponent<BallonAnima>();
         b->Target1 = At(h, "T1", {0.f, 0.f, 3.f});
         b->Target2 = At(h, "T2", {0.f, 0.f, -3.f});
         b->speed = 6.f;
         return std::function<void()>([b] {
             // 0.5 s out to +3, 1 s back to -3, then half way out again.
             EXPECT_EQ(b->counter, 1);
             // The two seconds are used up exactly: 3 units out (0.5 s), 6 back (1 s), 3 towards
             // the first target again (0.5 s), which ends at z 0. The 0.2 tolerance is about 0.03
             // s of travel, to absorb frames that don't end exactly on a turn.
             EXPECT_NEAR(b->transform()->position().z, 0.f, 0.2f);
         });
     },
     2.f},
    {"balloon with both targets on one point stays there",
     [](SceneHarness& h) {
         auto* b = At(h, "Balloon", {0.f, 0.f, 0.f})->AddComponent<BallonAnima>();
         b->Target1 = At(h, "T1", {2.f, 0.f, 0.f});
         b->Target2 = At(h, "T2", {2.f, 0.f, 0.f});
         b->speed = 5.f;
         // The point is 2 units away and reached after 0.4 s at speed 5, so for the other 2.6 s
         // the balloon is already at its target, whichever it picks. Comparing the whole position
         // catches drift, and also a NaN from normalising a zero distance.
         return std::function<void()>([b] { EXPECT_EQ(b->transform()->position(), Vector3(2.f, 0.f, 0.f)); });
     },
     3.f},
    {"scrolling texture offset follows the time from two seconds",
     [](SceneHarness& h) {
         GameObject* flag = h.Create("Flag");
         Content::AddModel(flag, "Flag");
         auto* s = flag->AddComponent<ScrollingTextures>();
         s->horizontalScrollSpeed = 0.4f;
         s->verticalScrollSpeed = 0.1f;
         return std::function<void()>([flag] {
             const Vector2 o = flag->GetComponent<MeshRenderer>()->materials()[0].textureOffset;
             // The offset is speed times the clock, not a sum of steps: near 2.5 s that gives x
             // about 1.0 and y about 0.25. The tolerance is 0.06 s worth of scrolling on each
             // axis.
             EXPECT_NEAR(o.x, 0.4f * Time::time(), 0.4f * 0.06f);
             EXPECT_NEAR(o.y, 0.1f * Time::time(), 0.1f * 0.06f);
             // The two checks above would also pass near time zero with hardly any offset.
             // Requiring more than 0.8 shows that the clock has passed two seconds and the texture
             // has really moved.
             EXPECT_GT(o.x, 0.4f * 2.f);
         });
     },
     2.5f},
    {"scrolling stops when toggled",
     [](SceneHarness& h) {
         GameObject* flag = h.Create("Flag");
         Content::AddModel(flag, "Flag");
         // Toggled once before the first frame. The run lasts three seconds, past the two-second
         // mark where the case above sees scrolling, so a zero offset here comes from the toggle
         // and not from too short a run.
         flag->AddComponent<ScrollingTextures>()->DoActivateTrigger();
         return std::function<void()>(
             [flag] { EXPECT_EQ(flag->GetComponent<MeshRenderer>()->materials()[0].textureOffset, Vector2(0.f)); });
     },
     3.f},
    {"random texture picks one of the two materials",
     [](SceneHarness& h) {
         GameObject* sign = h.Create("Sign");
         Content::AddModel(sign, "ChevronSign");
         auto* r = sign->AddComponent<RandTEXChange>();
         r->Mat1Text.texture = Content::Sprite("signChevronA");
         r->Mat2Text.texture = Content::Sprite("signChevronB");
         return std::function<void()>([sign, r] {
             const Material& m = sign->GetComponent<MeshRenderer>()->materials()[0];
             // The pick is random and no seed is set, so the test can't expect a particular sign.
             // It checks instead that the texture agrees with Counter: 0 for the first material,
             // anything else for the second. The next check narrows that to 0 or 1.
             EXPECT_EQ(m.texture, r->Counter == 0 ? r->Mat1Text.texture : r->Mat2Text.texture);
             EXPECT_TRUE(r->Counter == 0 || r->Counter == 1);
         });
     },
     0.1f},
    {"arrow fills by half the frame time",
     [](SceneHarness& h) {
         auto* img = h.Create("Arrow")->AddComponent<Image>();
         img->SetFillAmount(0.f);
         auto* a = img->gameObject()->AddComponent<FillingArrow>();
         a->fillingImage = img;
         // Half of the elapsed time is added, so one second of frames takes the fill from 0 to
         // 0.5.
         return std::function<void()>([img] { EXPECT_NEAR(img->fillAmount(), 0.5f, 0.02f); });
     },
     1.f},
    {"an overshooting frame still resets the arrow",
     [](SceneHarness& h) {
         auto* img = h.Create("Arrow")->AddComponent<Image>();
         // Only 0.001 is left to fill, so with half the frame time added, a frame longer than
         // 0.002 s jumps past 1 without landing on it. A reset that waited for exactly 1 would be
         // missed. After the reset, the 0.05 s run can add no more than 0.025, well under the
         // limit of 0.1.
         img->SetFillAmount(0.999f);
         img->gameObject()->AddComponent<FillingArrow>()->fillingImage = img;
         return std::function<void()>([img] { EXPECT_LT(img->fillAmount(), 0.1f); });
     },
     0.05f},
    {"finish rotor turns about its backward axis",
     [](SceneHarness& h) {
         auto* r = h.Create("Rotor")->AddComponent<FinishRotationScript>();
         r->Speed = 30.f;
         return std::function<void()>([r] {
             const Vector3 e = r->transform()->localEulerAngles();
             EXPECT_NEAR(e.z, 360.f - 30.f, 1.f);  // about -Z: a negative turn about +Z
             // Folds 0 and 360 onto the same value, as both mean no tilt about X.
             EXPECT_NEAR(std::fmod(e.x + 360.f, 360.f), 0.f, 0.01f);
         });
     },
     1.f},
    {"rotation turns 20 degrees a second about up",
     [](SceneHarness& h) {
         auto* r = h.Create("Lamp")->AddComponent<RotationScript>();
         // 20 degrees a second for two seconds gives 40.
         return std::function<void()>([r] { EXPECT_NEAR(r->transform()->localEulerAngles().y, 40.f, 0.5f); });
     },
     2.f},
    {"particle scaler remembers its starting scale",
     [](SceneHarness& h) {
         auto* s = h.Create("Spray")->AddComponent<FPSParticleSystemScaler>();
         s->particlesScale = 0.6f;
         return std::function<void()>([s] { EXPECT_FLOAT_EQ(s->oldScale, 0.6f); });
     },
     0.1f},
    {"mouse lock asks the window to hide the cursor every frame",
     [](SceneHarness& h) {
         h.Create("Lock")->AddComponent<MouseLock>();
         // The request is read from a static of Window, so this check needs no pointer to the
         // object.
         return std::function<void()>([] { EXPECT_TRUE(Window::cursorLockRequested()); });
     },
     0.1f},
};

class Decor : public ::testing::TestWithParam<DecorCase> {};

TEST_P(Decor, DoesWhatItShows) {
    SceneHarness h;
    std::function<void()> check;
    // The check is handed out through a captured variable because the case has to be built within
    // Build, before the first frame runs.
    h.Build([&] { check = GetParam().build(h); });
    h.StepSeconds(GetParam().seconds);
    // Must run while h is still alive, since the check's pointers lead into the scene it holds.
    check();
}

// gtest allows only letters, digits and underscores in a parameter name, so "scrolling stops when
// toggled" becomes "scrolling_stops_when_toggled".
INSTANTIATE_TEST_SUITE_P(Behaviours, Decor, ::testing::ValuesIn(kDecor), [](const auto& p) {
    std::string n = p.param.what;
    // The cast to unsigned char below matters because isalnum is undefined for negative values,
    // which a plain char can hold.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(DecorObjects, DisableObjectaHidesTwoAndAHalfSecondsAfterShowing) {
    SceneHarness h;
    GameObject* shark = nullptr;
    h.Build([&] {
        shark = h.Create("Shark");
        shark->AddComponent<DisableObjecta>();
        // Hidden before the first frame, so the five seconds that follow must not use up any of
        // the delay.
        shark->SetActive(false);
    });
    h.StepSeconds(5.f);  // nothing while hidden
    shark->SetActive(true);
    // The two steps bracket the moment: 0.1 s before the delay ends the shark is still there, 0.1
    // s after it is gone.
    h.StepSeconds(DisableObjecta::kDelay - 0.1f);
    EXPECT_TRUE(shark->activeSelf());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(shark->activeSelf());
}

TEST(DecorObjects, SharkShowsWhenThePlayersBoatEntersItsTrigger) {
    SceneHarness h;
    Physics::ResetSettings();
    GameObject *shark = nullptr, *boat = nullptr, *other = nullptr;
    h.Build([&] {
        GameObject* trigger = h.Create("SharkTrigger");
        auto* box = trigger->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // Centred on the origin, the box spans x from -20 to 20 and z from -2 to 2, so both boats,
        // at x -10 and 10, pass through it when they drive along +Z.
        box->size = {40.f, 10.f, 4.f};
        shark = h.Create("Shark");
        shark->SetActive(false);
        trigger->AddComponent<shrkAnimationScript>()->Shark = shark;
        // Two boats with their hull on a child, as the race rigs them; only
        // the one tagged "Player" counts.
        for (auto [name, tag, x] : {std::tuple{"AI", "Untagged", -10.f}, std::tuple{"Player", "Player", 10.f}}) {
            GameObject* b = h.Create(name);
            b->tag = tag;
            b->transform().SetPosition({x, 0.f, -20.f});
            auto* rb = b->AddComponent<Rigidbody>();
            rb->useGravity = false;
            // The hull that enters the box carries no tag of its own; the tag is on the boat's
            // root, so the script has to get from the collider to the boat.
            h.Create("Hull", b)->AddComponent<BoxCollider>()->size = {2.f, 1.f, 5.f};
            (std::string(tag) == "Player" ? boat : other) = b;
        }
    });
    // The untagged boat goes first and alone. At 20 units a second it covers 40 units from z -20
    // and clears the box, so a shark still hidden means the tag was checked.
    other->GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 20.f});
    h.StepSeconds(2.f);
    EXPECT_FALSE(shark->activeSelf());
    boat->GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 20.f});
    h.StepSeconds(2.f);
    EXPECT_TRUE(shark->activeSelf());
}

TEST(DecorObjects, TheWeakestDevicesGoWithoutMarkedDecor) {
    for (int deviceClass : {0, 1, 2}) {
        SCOPED_TRACE(deviceClass);
        SceneHarness h;
        // Stored before the scene is built, so the value is there whenever the component first
        // reads it.
        PrefStore::SetInt(keys::LowerDvc, deviceClass);
        GameObject* balloon = nullptr;
        h.Build([&] {
            balloon = h.Create("Balloon");
            balloon->AddComponent<DestroyOneGB>();
        });
        h.Step(2);
        // Looks the balloon up by name, as the pointer must not be used once the object is
        // destroyed. Classes 0 and 2 keep it; only 1 removes it.
        EXPECT_EQ(GameObject::Find("Balloon") != nullptr, deviceClass != 1);
    }
}

TEST(DecorObjects, TutorialIconShowsUntilTheFirstEasyLevelIsWon) {
    for (int won : {0, 1}) {
        SCOPED_TRACE(won);
        SceneHarness h;
        PrefStore::SetInt(keys::TutDB, won);
        GameObject* icon = nullptr;
        h.Build([&] {
            icon = h.Create("TutIcon");
            icon->AddComponent<TutIconScriptt>();
        });
        h.Step(1);
        EXPECT_EQ(icon->activeSelf(), won != 1);
        PrefStore::SetInt(keys::TutDB, 1);  // won meanwhile: gone the next time it is shown
        icon->SetActive(false);
        // No frame is stepped between this and the check, so the icon has to hide itself during
        // the activation, not in a later update.
        icon->SetActive(true);
        EXPECT_FALSE(icon->activeSelf());
    }
}

TEST(DecorObjects, FrameRateReadoutRefreshesOncePerPeriodEvenWhenPaused) {
    SceneHarness h(1.f / 50.f);
    Text* text = nullptr;
    HUDFPS* fps = nullptr;
    h.Build([&] {
        text = h.Create("FPSText")->AddComponent<Text>();
        fps = text->gameObject()->AddComponent<HUDFPS>();
        fps->_fpsText = text;
        fps->_hudRefreshRate = 1.f;
    });
    // With the scale at 0 scaled time stands still, so the readout must measure unscaled time to
    // refresh and to show 50 for frames of 1/50 s.
    Time::SetTimeScale(0.f);
    h.Step(2);
    EXPECT_EQ(text->text(), "FPS: 50");
    // The next reading will be the same "FPS: 50", so the text is emptied to make a new write
    // visible. After 0.5 s it must still be empty; at 1.1 s the one-second period has run out.
    text->SetText("");
    h.StepSeconds(0.5f);
    EXPECT_EQ(text->text(), "");  // not before a second has passed
    h.StepSeconds(0.6f);
    EXPECT_EQ(text->text(), "FPS: 50");
    // The time scale is static and would stay at 0 for later tests. The EXPECT checks above don't
    // stop the test on failure, so this line is still reached.
    Time::SetTimeScale(1.f);
}

TEST(DecorObjects, FrameRateReadoutSkipsFramesOfNoTime) {
    SceneHarness h(0.f);
    Text* text = nullptr;
    h.Build([&] {
        text = h.Create("FPSText")->AddComponent<Text>();
        text->SetText("FPS: 60");
        auto* fps = text->gameObject()->AddComponent<HUDFPS>();
        fps->_fpsText = text;
        // Makes a refresh due in the very first frame, so the text can't survive merely because
        // the period has not run out.
        fps->_timer = -1.f;  // due at once
    });
    h.Step(3);
    EXPECT_EQ(text->text(), "FPS: 60");  // kept, not a rate out of nothing
}

TEST(DecorObjects, ContactsAreWrittenToTheDebugLog) {
    SceneHarness h(0.02f);
    Physics::ResetSettings();
    const LogLevel before = Log::GetLevel();
    // The previous level is kept and put back before the check, so a failing test doesn't leave
    // the log at Debug.
    Log::SetLevel(LogLevel::Debug);
    Log::Capture log;
    h.Build([&] {
        GameObject* floor = h.Create("Jetty");
        floor->AddComponent<BoxCollider>()->size = {10.f, 1.f, 10.f};
        GameObject* crate = h.Create("Crate");
        // The jetty's top is at y 0.5 and the crate's centre starts at 1.5, so the crate drops
        // onto it during the run and a new contact begins.
        crate->transform().SetPosition({0.f, 1.5f, 0.f});
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<TESTSCRIPT>();
    });
    h.StepSeconds(1.f);
    Log::SetLevel(before);
    // The script sits on the crate, so finding the jetty's name shows that the log tells what was
    // touched.
    EXPECT_TRUE(log.Contains("Jetty"));
}

}  // namespace decor_test
