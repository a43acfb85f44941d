// A reference a component needs and its scene did not set up is named once,
// when the component starts, however long the component then runs without it;
// the advert services the menu finds read empty once they are gone.
#include <functional>
#include <ostream>
#include <string>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "game/menu/CameraRot.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/menu/LanguageLabel.h"
#include "game/menu/PrivacyPolicy.h"
#include "game/menu/SmoothFollowMenu.h"
#include "game/state/levelLoadingMenuStart.h"

namespace menu_test {

std::vector<std::string> Unwired(const engine::Log::Capture& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines())
        if (line.find(" not found; ") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST_F(MenuFixture, MenuNamesOnlyTheReferencesItWasNotGivenOnce) {
    engine::Log::Capture log;
    BuildMenu();  // the small menu sets up everything but the cash panel's placements
    h.StepSeconds(1.f);
    menu->CoinsPanelPositionManager(1);
    const std::string said =
        "MainMenuTiderunnerz on 'Menu': coinsPanel, coinsPanelDummy, coinsPanelDummy2 not found; the steps that "
        "need them do nothing";
    EXPECT_EQ(Unwired(log), std::vector<std::string>{said});
}

// The advert manager and the rectangle banner as the menu finds them.
class FakeAdverts : public engine::Component, public game::MenuBannerAds, public game::MenuRectangleBanner {
public:
    int shown = 0, hidden = 0, rectangles = 0;
    void ShowBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }
    void ShowRectBanner() override { ++rectangles; }
};

TEST_F(MenuFixture, AdvertCallsReachTheManagerWhileItLivesAndStopOnceItIsGone) {
    FakeAdverts* ads = nullptr;
    h.Build([&] { ads = h.Create("Adverts")->AddComponent<FakeAdverts>(); });
    BuildMenu();
    menu->ExitBtnClick();
    menu->ExitNoClick();
    menu->Level_1_Click();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(ads->hidden, 1);
    EXPECT_EQ(ads->rectangles, 1);
    engine::Destroy(ads->gameObject());
    h.Step(1);
    EXPECT_FALSE(menu->AdCallerScriptComboObj);
    EXPECT_FALSE(menu->rectAngleBannerAdScript);
    menu->ExitBtnClick();  // skipped: nothing left to call
    menu->ExitNoClick();
}

struct Unset {
    const char* name;
    std::function<void(engine::GameObject*)> add;
    const char* line;
};

// Keeps the test's name readable (and the same from build to build).
void PrintTo(const Unset& u, std::ostream* os) { *os << u.name; }

class UnsetReference : public ::testing::TestWithParam<Unset> {};

TEST_P(UnsetReference, IsNamedOnceWhileTheComponentRuns) {
    testing_support::SceneHarness h;
    engine::Log::Capture log;
    h.Build([&] { GetParam().add(h.Create("Thing")); });
    h.StepSeconds(2.f);
    EXPECT_EQ(Unwired(log), (std::vector<std::string>{GetParam().line}));
}

INSTANTIATE_TEST_SUITE_P(
    Components, UnsetReference,
    ::testing::Values(
        Unset{"PrivacyPolicy", [](GameObject* g) { g->AddComponent<game::PrivacyPolicy>(); },
              "PrivacyPolicy on 'Thing': privacyPolicyDialogue not found; the steps that need it do nothing"},
        Unset{"SmoothFollowMenu", [](GameObject* g) { g->AddComponent<game::SmoothFollowMenu>(); },
              "SmoothFollowMenu on 'Thing': target not found; the steps that need it do nothing"},
        Unset{"CameraRot", [](GameObject* g) { g->AddComponent<game::CameraRot>()->Click1(); },
              "CameraRot on 'Thing': CarCamObj, SmoothFollowCamera not found; the steps that need them do nothing"},
        Unset{"LanguageLabel", [](GameObject* g) { g->AddComponent<game::LanguageLabel>(); },
              "LanguageLabel on 'Thing': Text not found; the steps that need it do nothing"},
        Unset{"DailyRewardCheck", [](GameObject* g) { g->AddComponent<game::DailyRewardCheck>(); },
              "DailyRewardCheck on 'Thing': DailyRewradPanel, cashText, dailyRewardNormalImages, "
              "dailyRewardBorderSelector not found; the steps that need them do nothing"},
        Unset{"levelLoadingMenuStart", [](GameObject* g) { g->AddComponent<game::levelLoadingMenuStart>(); },
              "levelLoadingMenuStart on 'Thing': slider not found; the steps that need it do nothing"}),
    [](const ::testing::TestParamInfo<Unset>& p) { return std::string(p.param.name); });

}  // namespace menu_test
