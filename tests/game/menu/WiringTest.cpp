// A reference a component needs and its scene did not set up is named once,
// when the component starts, however long the component then runs without it.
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
        if (line.find("not set up in the scene") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST_F(MenuFixture, MenuNamesOnlyTheReferencesItWasNotGivenOnce) {
    engine::Log::Capture log;
    BuildMenu();  // the small menu sets up everything but the cash panel's placements
    h.StepSeconds(1.f);
    menu->CoinsPanelPositionManager(1);
    EXPECT_EQ(Unwired(log), (std::vector<std::string>{
                                "MainMenuTiderunnerz on Menu: not set up in the scene: coinsPanel, coinsPanelDummy, "
                                "coinsPanelDummy2"}));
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
    ::testing::Values(Unset{"PrivacyPolicy", [](GameObject* g) { g->AddComponent<game::PrivacyPolicy>(); },
                            "PrivacyPolicy on Thing: not set up in the scene: privacyPolicyDialogue"},
                      Unset{"SmoothFollowMenu", [](GameObject* g) { g->AddComponent<game::SmoothFollowMenu>(); },
                            "SmoothFollowMenu on Thing: not set up in the scene: target"},
                      Unset{"CameraRot", [](GameObject* g) { g->AddComponent<game::CameraRot>()->Click1(); },
                            "CameraRot on Thing: not set up in the scene: CarCamObj, SmoothFollowCamera"},
                      Unset{"LanguageLabel", [](GameObject* g) { g->AddComponent<game::LanguageLabel>(); },
                            "LanguageLabel on Thing: not set up in the scene: Text"},
                      Unset{"DailyRewardCheck", [](GameObject* g) { g->AddComponent<game::DailyRewardCheck>(); },
                            "DailyRewardCheck on Thing: not set up in the scene: DailyRewradPanel, cashText, "
                            "dailyRewardNormalImages, dailyRewardBorderSelector"},
                      Unset{"levelLoadingMenuStart",
                            [](GameObject* g) { g->AddComponent<game::levelLoadingMenuStart>(); },
                            "levelLoadingMenuStart on Thing: not set up in the scene: slider"}),
    [](const ::testing::TestParamInfo<Unset>& p) { return std::string(p.param.name); });

}  // namespace menu_test
