// The maker's links, the share intent and the service stubs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/OpenUrl.h"
#include "game/services/CrossPromoBtnScript.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ShareAndr.h"
#include "game/services/SocialScripttt.h"
#include "platform/services/AndroidRuntime.h"

namespace {

using namespace engine;
using game::CrossPromoBtnScript;
using game::SocialScripttt;

// Each row drives one test that walks four platforms. Both components reach every callback because
// a button belongs to just one of them, and the unused one is ignored. The expected links are read
// from the components' own fields, so a changed address needs no edit here.
struct LinkCase {
    // Doubles as the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* button;
    std::function<void(SocialScripttt&, CrossPromoBtnScript&)> click;
    // What opens on Android, iOS and a desktop (nullopt: nothing).
    std::function<std::string(const SocialScripttt&, const CrossPromoBtnScript&)> android, ios;
    bool everywhere;  // the desktop opens the Android value too (one link for all)
};

class Links : public ::testing::TestWithParam<LinkCase> {
protected:
    // The platform override and the open history are static and would otherwise carry over into
    // the next test.
    void TearDown() override {
        Device::OverridePlatform(std::nullopt);
        OpenUrl::ClearHistory();
    }
};

TEST_P(Links, OpenTheirPageOnTheirPlatforms) {
    const LinkCase& c = GetParam();
    SocialScripttt social;
    CrossPromoBtnScript promo;
    for (Platform p : {Platform::Android, Platform::IPhone, Platform::Desktop, Platform::Editor}) {
        SCOPED_TRACE(Device::PlatformName(p));
        Device::OverridePlatform(p);
        // The same two components serve all four passes, so the history is emptied before each
        // click; the size check below then counts this click alone.
        OpenUrl::ClearHistory();
        c.click(social, promo);
        const bool mobile = p == Platform::Android || p == Platform::IPhone;
        // A store button opens nothing on the desktop and in the editor. There is then no link to
        // compare, so the pass ends here.
        if (!mobile && !c.everywhere) {
            EXPECT_TRUE(OpenUrl::history().empty());
            continue;
        }
        // An ASSERT, because the next lines index entry 0 and would read past the end of an empty
        // history.
        ASSERT_EQ(OpenUrl::history().size(), 1u);
        // Desktop and Editor take the Android branch too, but they get this far only for rows with
        // everywhere set.
        const std::string expected = p == Platform::IPhone ? c.ios(social, promo) : c.android(social, promo);
        EXPECT_EQ(OpenUrl::history()[0], expected);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; a link without the scheme gives npos.
        EXPECT_EQ(expected.rfind("https://", 0), 0u);
    }
}

using S = SocialScripttt;
using P = CrossPromoBtnScript;
// The first six rows return one field for both platforms and open everywhere. The last five pair
// an Android field with an iOS one and stay closed off mobile. A new button needs a row here to be
// covered.
const LinkCase kLinks[] = {
    {"facebook", [](S& s, P&) { s.FBLikeBtn_Click(); }, [](const S& s, const P&) { return s.FBLikeLink; },
     [](const S& s, const P&) { return s.FBLikeLink; }, true},
    {"website", [](S& s, P&) { s.WebsiteBtn_Click(); }, [](const S& s, const P&) { return s.WebsiteLink; },
     [](const S& s, const P&) { return s.WebsiteLink; }, true},
    {"instagram", [](S& s, P&) { s.InstagramBtn_Click(); }, [](const S& s, const P&) { return s.InstagramLink; },
     [](const S& s, const P&) { return s.InstagramLink; }, true},
    {"twitter", [](S& s, P&) { s.TwitterBtn_Click(); }, [](const S& s, const P&) { return s.TwitterLink; },
     [](const S& s, const P&) { return s.TwitterLink; }, true},
    {"linkedin", [](S& s, P&) { s.LinkedInBtn_Click(); }, [](const S& s, const P&) { return s.LinkedInLink; },
     [](const S& s, const P&) { return s.LinkedInLink; }, true},
    {"privacy", [](S& s, P&) { s.PrivacyPolicyBtn_Click(); }, [](const S& s, const P&) { return s.PrivacyPolicyLink; },
     [](const S& s, const P&) { return s.PrivacyPolicyLink; }, true},
    {"moregames", [](S& s, P&) { s.MoreGamesBtn_Click(); }, [](const S& s, const P&) { return s.MoreGamesAndroid; },
     [](const S& s, const P&) { return s.MoreGamesIos; }, false},
    {"rateus", [](S& s, P&) { s.RateUsBtn_Click(); }, [](const S& s, const P&) { return s.RateUsAndroid; },
     [](const S& s, const P&) { return s.RateUsIos; }, false},
    {"game1", [](S&, P& p) { p.Game_1_Btn_Click(); }, [](const S&, const P& p) { return p.Game1Android; },
     [](const S&, const P& p) { return p.Game1Ios; }, false},
    {"game2", [](S&, P& p) { p.Game_2_Btn_Click(); }, [](const S&, const P& p) { return p.Game2Android; },
     [](const S&, const P& p) { return p.Game2Ios; }, false},
    {"game3", [](S&, P& p) { p.Game_3_Btn_Click(); }, [](const S&, const P& p) { return p.Game3Android; },
     [](const S&, const P& p) { return p.Game3Ios; }, false},
};

// The generator turns a row into a name such as
// Buttons/Links.OpenTheirPageOnTheirPlatforms/facebook, so a failure names its button.
INSTANTIATE_TEST_SUITE_P(Buttons, Links, ::testing::ValuesIn(kLinks),
                         [](const auto& i) { return std::string(i.param.button); });

// The table test takes its expected value from the same fields the click uses, so one address
// pasted into two fields would still pass there. These inequalities catch that for the pairs they
// name.
TEST(Links, StorePagesOfEachPlatformDiffer) {
    SocialScripttt s;
    CrossPromoBtnScript p;
    EXPECT_NE(s.RateUsAndroid, s.RateUsIos);
    EXPECT_NE(s.MoreGamesAndroid, s.MoreGamesIos);
    EXPECT_NE(p.Game1Android, p.Game2Android);
    EXPECT_NE(p.Game2Android, p.Game3Android);
    EXPECT_NE(p.Game1Ios, p.Game3Ios);
}

TEST(Share, StartsAPlainTextSendIntentOnAndroidOnly) {
    game::ShareAndr share;
    // The call list is static, so it is emptied before the desktop pass, which expects it to stay
    // empty.
    platform::AndroidRuntime::ClearCalls();
    Device::OverridePlatform(Platform::Desktop);
    share.shareText();
    EXPECT_TRUE(platform::AndroidRuntime::calls().empty());

    Device::OverridePlatform(Platform::Android);
    share.shareText();
    // The vectors are compared by content, length and order, so an extra or moved call fails. "#1"
    // is the handle of the new intent: it receives the set and put calls and comes back as the
    // argument of startActivity. A constant read through a static field has its own entry just
    // before the call that uses it.
    const std::vector<std::string> expected = {
        "new android.content.Intent -> #1",
        "static android.content.Intent.ACTION_SEND",
        "#1.setAction(android.content.Intent.ACTION_SEND)",
        "#1.setType(text/plain)",
        "static android.content.Intent.EXTRA_SUBJECT",
        "#1.putExtra(android.content.Intent.EXTRA_SUBJECT, " + share.subject + ")",
        "static android.content.Intent.EXTRA_TEXT",
        "#1.putExtra(android.content.Intent.EXTRA_TEXT, " + share.body + ")",
        "static com.harbourlight.tiderunner.GameActivity.currentActivity",
        "com.harbourlight.tiderunner.GameActivity.currentActivity.startActivity(#1)",
    };
    EXPECT_EQ(platform::AndroidRuntime::calls(), expected);
    // The list above quotes share.subject and share.body themselves, so their content has to be
    // checked separately.
    EXPECT_EQ(share.subject, "Tiderunner");
    EXPECT_NE(share.body.find("tiderunner"), std::string::npos);
    // There is no fixture to clean up here. The checks above are EXPECTs, which don't leave the
    // test on failure, so this line is still reached.
    Device::OverridePlatform(std::nullopt);
}

TEST(Leaderboard, AuthenticatingOnlyLogs) {
    Log::Capture log;
    game::LeaderboardManager::AuthenticateToGameCenter();
    game::LeaderboardManager::ReportScore(100, "board");
    game::LeaderboardManager::ReportProgress("ach", 50.0);
    game::LeaderboardManager::ShowLeaderboard();
    // One line for four calls: the two reports and the leaderboard request must add nothing to the
    // log.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The spelling has to match the logged text letter for letter.
    EXPECT_NE(log.Lines()[0].find("Authenicate Call"), std::string::npos);
}

}  // namespace
