// Settings: sound faces and music, vibration, control modes, language labels
// and flags, and the consent dialog.
#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageLabel.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/LanguageText.h"
#include "game/menu/PrivacyPolicy.h"
#include "support/ParamNames.h"

namespace menu_test {

// One row of stored values with the faces and music expected from them at start-up; the off face
// is always the opposite of onFace.
struct SoundCase {
    int lowerDvc, soundStatus;
    bool onFace, music;
};

class SoundAtStart : public MenuFixture, public ::testing::WithParamInterface<SoundCase> {};

// Both keys are stored before the build, because this checks what start-up shows and not what the
// sound buttons do.
TEST_P(SoundAtStart, FacesAndMusicFollowTheStoreAndTheDevice) {
    const SoundCase& c = GetParam();
    PrefStore::SetInt(keys::LowerDvc, c.lowerDvc);
    PrefStore::SetInt(keys::SoundStatus, c.soundStatus);
    BuildMenu();
    EXPECT_EQ(Shown(menu->SondONBtn), c.onFace);
    EXPECT_EQ(Shown(menu->SondOffBtn), !c.onFace);
    EXPECT_EQ(Shown(menu->BackgroundMusic), c.music);
}

// Status 1 is the only muted value: 0 and even 5 show the on face. Device class 1 silences the
// music but leaves the on face visible, while class 2 behaves like class 0.
INSTANTIATE_TEST_SUITE_P(Devices, SoundAtStart,
                         ::testing::Values(SoundCase{0, 0, true, true}, SoundCase{2, 0, true, true},
                                           SoundCase{1, 0, true, false}, SoundCase{0, 1, false, false},
                                           SoundCase{0, 5, true, true}),
                         [](const auto& i) {
                             return testing_support::ParamName("class", i.param.lowerDvc, "sound", i.param.soundStatus);
                         });

// The handlers are named after the face that is pressed: SoundOnButton mutes and stores 1,
// SoundOffButton unmutes and stores 0. On device class 1, unmuting must not bring the music back.
TEST_F(MenuFixture, MuteThenUnmuteOnTheWeakestDeviceKeepsTheMusicOff) {
    PrefStore::SetInt(keys::LowerDvc, 1);
    BuildMenu();
    menu->SoundOnButton();
    EXPECT_EQ(PrefStore::GetInt(keys::SoundStatus), 1);
    EXPECT_TRUE(Shown(menu->SondOffBtn));
    EXPECT_FALSE(Shown(menu->SondONBtn));
    menu->SoundOffButton();
    EXPECT_EQ(PrefStore::GetInt(keys::SoundStatus), 0);
    EXPECT_TRUE(Shown(menu->SondONBtn));
    EXPECT_FALSE(Shown(menu->BackgroundMusic));
}

// The counterpart of the test above, with no device class stored: muting hides the music object
// and unmuting shows it again.
TEST_F(MenuFixture, UnmuteRestartsTheMusicOnOtherDevices) {
    BuildMenu();
    menu->SoundOnButton();
    EXPECT_FALSE(Shown(menu->BackgroundMusic));
    menu->SoundOffButton();
    EXPECT_TRUE(Shown(menu->BackgroundMusic));
}

// These two buttons switch the stored value between 0 and 1. Any other value is left alone, so 3
// stays 3 and is not reset to either state.
TEST_F(MenuFixture, ToggleButtonsFlipOnlyZeroAndOne) {
    BuildMenu();
    menu->VibrationBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::Vibration), 1);
    menu->VibrationBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::Vibration), 0);
    PrefStore::SetInt(keys::Vibration, 3);
    menu->VibrationBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::Vibration), 3);
    // Unlike SoundOnButton and SoundOffButton, this handler changes the store and not the faces,
    // so the two can disagree after a press.
    menu->SoundBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::SoundStatus), 1);
    EXPECT_TRUE(Shown(menu->SondONBtn));  // faces are not touched
    menu->SoundBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::SoundStatus), 0);
    PrefStore::SetInt(keys::SoundStatus, 4);
    menu->SoundBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::SoundStatus), 4);
}

// Steering comes last because a fresh menu already marks it; first in the list, it would pass even
// if its button did nothing. The Keyboard image is checked although its button is still hidden.
TEST_F(MenuFixture, ControlButtonsStoreTheModeAndMarkTheirImage) {
    BuildMenu();
    struct Case {
        void (*press)(game::MainMenuTiderunnerz&);
        const char* mode;
        int marked;  // 0 steering, 1 buttons, 2 tilt, 3 keyboard
    };
    // The mode strings mix upper and lower case ("Tilt" but "steering"). They are stored data
    // compared exactly, so changing the case would break settings already saved.
    const Case cases[] = {{[](game::MainMenuTiderunnerz& m) { m.Buttons_crtl_btn(); }, "buttons", 1},
                          {[](game::MainMenuTiderunnerz& m) { m.Tilt_crtl_btn(); }, "Tilt", 2},
                          {[](game::MainMenuTiderunnerz& m) { m.Keyboard_crtl_btn(); }, "Keyboard", 3},
                          {[](game::MainMenuTiderunnerz& m) { m.steering_crtl_btn(); }, "steering", 0}};
    for (const Case& c : cases) {
        c.press(*menu);
        EXPECT_EQ(PrefStore::GetString(keys::Controls), c.mode);
        // The order must follow the numbering of Case::marked, because the loop compares its index
        // with it. All four images are checked, so an old mark that was not removed also fails.
        GameObject* buttons[] = {menu->steering_btn.get(), menu->Buttons_Btn.get(), menu->Tilt_btn.get(),
                                 menu->Keyboard_btn.get()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buttons[i]->GetComponent<engine::Image>()->sprite,
                      i == c.marked ? menu->controlSelectorSprite : menu->controlNormalSprite)
                << c.mode << " " << i;
    }
}

// The first-time flag keeps start-up from replacing "joystick" with the default. The images keep
// "authored", which shows they are not even set to the normal sprite.
TEST_F(MenuFixture, UnknownStoredControlModeMarksNoButton) {
    PrefStore::SetInt(keys::SetControlFirstTime, 1);
    PrefStore::SetString(keys::Controls, "joystick");
    BuildMenu();
    EXPECT_EQ(menu->steering_btn->GetComponent<engine::Image>()->sprite, "authored");
    EXPECT_EQ(menu->Keyboard_btn->GetComponent<engine::Image>()->sprite, "authored");
}

struct LabelCase {
    int language;
    const char* text;
    const char* font;
};

// Needs no menu, so each case builds a single label in its own harness and skips MenuFixture.
class LanguageLabels : public ::testing::TestWithParam<LabelCase> {};

// The language is stored before the label becomes active, because activation is the moment it
// picks its text and font.
TEST_P(LanguageLabels, PickTheStoredLanguageWhenActivated) {
    testing_support::SceneHarness h;
    const LabelCase& c = GetParam();
    PrefStore::SetInt(keys::LanguageSet, c.language);
    GameObject* g = nullptr;
    h.Build([&] {
        g = h.Create("Label");
        // Kept inactive while it is being set up, so the label first activates at SetActive(true),
        // when its texts and fonts are already in place.
        g->SetActive(false);
        auto* text = g->AddComponent<engine::Text>();
        text->SetText("authored");
        text->font = "authored font";
        auto* label = g->AddComponent<game::LanguageLabel>();
        // The position in this list is the language number: 0 is English, 1 Chinese, and so on up
        // to 7.
        label->SetTexts({"Play", "开始", "Spielen", "Jugar", "Jouer", "खेलें", "プレイ", "Jogar"});
        label->ArlFont = "All Scripts";
        label->Eng_Font = "Latin";
    });
    g->SetActive(true);
    h.Step(1);
    const auto* text = g->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), c.text);
    EXPECT_EQ(text->font, c.font);
}

// Language 0 takes Eng_Font and 1 to 7 take ArlFont. The values 8 and -1 lie just outside the list
// and must leave both text and font as authored.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageLabels,
                         ::testing::Values(LabelCase{0, "Play", "Latin"}, LabelCase{1, "开始", "All Scripts"},
                                           LabelCase{2, "Spielen", "All Scripts"}, LabelCase{3, "Jugar", "All Scripts"},
                                           LabelCase{4, "Jouer", "All Scripts"}, LabelCase{5, "खेलें", "All Scripts"},
                                           LabelCase{6, "プレイ", "All Scripts"}, LabelCase{7, "Jogar", "All Scripts"},
                                           LabelCase{8, "authored", "authored font"},
                                           LabelCase{-1, "authored", "authored font"}),
                         [](const auto& i) { return testing_support::ParamName("language", i.param.language); });

// No language is stored at first, so the label starts in English. Storing a new language does not
// reach a visible label; it has to be switched off and on again.
TEST(LanguageLabel, EnglishWithoutAnEnglishFontUsesTheAllScriptsFontAndChangesShowOnReactivation) {
    testing_support::SceneHarness h;
    GameObject* g = nullptr;
    game::LanguageLabel* label = nullptr;
    h.Build([&] {
        g = h.Create("Label");
        g->AddComponent<engine::Text>();
        label = g->AddComponent<game::LanguageLabel>();
        label->SetTexts({"Back", "返回", "Zurück", "Atrás", "Retour", "वापस", "戻る", "Voltar"});
        label->Eng_Font = "";
    });
    h.Step(1);
    auto* text = g->GetComponent<engine::Text>();
    EXPECT_EQ(text->font, label->ArlFont);
    EXPECT_EQ(text->text(), "Back");
    PrefStore::SetInt(keys::LanguageSet, 6);
    h.Step(1);
    EXPECT_EQ(text->text(), "Back");  // on screen labels keep their text
    g->SetActive(false);
    // There is no step between this and the check, so the new text must be set during the
    // activation itself.
    g->SetActive(true);
    EXPECT_EQ(text->text(), "戻る");
}

// The simpler label knows two texts: 1 gives Chinese and anything else tried here, 0 or 4, falls
// back to English.
TEST(LanguageText, ShowsChineseOnlyForLanguageOneAndLogsTheValue) {
    for (const auto& [language, expected] : {std::pair{1, "中文"}, std::pair{4, "English"}, std::pair{0, "English"}}) {
        testing_support::SceneHarness h;
        // Must exist before the build, because the line being looked for is logged while the label
        // starts.
        engine::Log::Capture log;
        PrefStore::SetInt(keys::LanguageSet, language);
        GameObject* g = nullptr;
        h.Build([&] {
            g = h.Create("Label");
            // This label changes the text alone; the font has to survive, unlike with
            // LanguageLabel.
            g->AddComponent<engine::Text>()->font = "kept";
            auto* t = g->AddComponent<game::LanguageText>();
            t->Englishtext = "English";
            t->Chinesetext = "中文";
        });
        h.Step(1);
        EXPECT_EQ(g->GetComponent<engine::Text>()->text(), expected);
        EXPECT_EQ(g->GetComponent<engine::Text>()->font, "kept");
        EXPECT_TRUE(log.Contains("LangInt:" + std::to_string(language)));
    }
}

// The frame copies the position of the flag whose index is the language number. It does so at
// start-up from the stored value and again on each valid choice.
TEST(LanguageManager, FramesTheStoredFlagAndStoresANewChoice) {
    testing_support::SceneHarness h;
    PrefStore::SetInt(keys::LanguageSet, 5);
    game::LanguageManager* manager = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("Languages");
        manager = g->AddComponent<game::LanguageManager>();
        for (int i = 0; i < 8; ++i) {
            GameObject* flag = h.Create("Flag" + std::to_string(i), g);
            // Spacing the flags by 10 makes the frame's place readable: language 5 means x = 50
            // and language 2 means x = 20.
            engine::RectTransform::Of(flag)->anchoredPosition = {10.f * static_cast<float>(i), 5.f};
            manager->countryflag.push_back(flag->AddComponent<engine::Image>());
        }
        GameObject* frame = h.Create("Selector", g);
        engine::RectTransform::Of(frame);
        manager->selectorSprite = frame->AddComponent<engine::Image>();
    });
    h.Step(1);
    auto* frame = manager->selectorSprite->GetComponent<engine::RectTransform>();
    EXPECT_EQ(manager->counter, 5);
    EXPECT_EQ(frame->anchoredPosition, (engine::Vector2{50.f, 5.f}));
    manager->SelectLanguage(2);
    EXPECT_EQ(PrefStore::GetInt(keys::LanguageSet), 2);
    EXPECT_EQ(manager->counter, 2);
    EXPECT_EQ(frame->anchoredPosition, (engine::Vector2{20.f, 5.f}));
    manager->SelectLanguage(9);  // no such flag: the frame stays
    EXPECT_EQ(frame->anchoredPosition, (engine::Vector2{20.f, 5.f}));
}

// Two runs stand for two launches: the first has no stored consent and must show the dialog, the
// second finds consent and must keep it hidden.
TEST(PrivacyPolicy, DialogUntilAcceptedForGood) {
    for (int run = 0; run < 2; ++run) {
        testing_support::SceneHarness h;
        // The second run stores the key itself, so it does not depend on the first run's value
        // surviving into a new harness.
        if (run == 1) PrefStore::SetInt(keys::PolicyCheckDB, 1);
        game::PrivacyPolicy* policy = nullptr;
        h.Build([&] {
            GameObject* g = h.Create("Consent");
            policy = g->AddComponent<game::PrivacyPolicy>();
            policy->privacyPolicyDialogue = h.Create("Dialog", g);
        });
        h.Step(1);
        EXPECT_EQ(policy->privacyPolicyDialogue->activeSelf(), run == 0);
        if (run == 0) {
            policy->AgreeBtnClicked();
            EXPECT_FALSE(policy->privacyPolicyDialogue->activeSelf());
            EXPECT_EQ(PrefStore::GetInt(keys::PolicyCheckDB), 1);
        }
    }
}

}  // namespace menu_test
