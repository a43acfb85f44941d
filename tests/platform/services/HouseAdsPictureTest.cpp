// The house adverts drawn over a game screen (a plain red canvas): the
// banners in their places, and full-screen adverts that cover everything.
// Set TR_KEEP_SHOTS to a folder to keep the pictures.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/services/HouseAdProvider.h"
#include "support/PictureTest.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;
using platform::AdFormat;
using platform::AdPosition;

// Puts one known advert over a plain red game and then reads single pixels: red means the game
// shows through, anything else means an advert covers that spot.
class HouseAdsPicture : public testing_support::PictureTest<1280, 720> {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        auto p = std::make_unique<platform::HouseAdProvider>();
        // The plain pointer is taken before Install receives the provider. It is borrowed, and
        // good only until TearDown installs nullptr.
        house = p.get();
        platform::HouseCreative c;
        c.title = "Boat 5 is waiting in the garage";
        c.body = "50000 cash";
        c.hull = Color(0.1f, 0.8f, 0.2f, 1.f);
        // With a single creative in the list, the boat in any advert has this green hull.
        house->SetCreatives({c});
        platform::Ads::Install(std::move(p));
        h.Build([] {
            GameObject* canvas = World::Get().CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            RectTransform::Of(canvas);
            GameObject* game = World::Get().CreateObject("Game", canvas);
            RectTransform::Of(game)->Stretch();
            // 0.9 and 0.1 come to about 230 and 26 out of 255, well inside the limits that Red
            // tests.
            game->AddComponent<Image>()->color = Color(0.9f, 0.1f, 0.1f, 1.f);
        });
    }
    void TearDown() override {
        // The scene, adverts included, is emptied while the provider still exists; only then is
        // the provider let go.
        World::Get().Reset();
        platform::Ads::Install(nullptr);
        PictureTest::TearDown();
    }
    // Load hands back its id at once, but the advert is ready only after kLoadSeconds, so the
    // scene is stepped 0.1 s beyond that. No callback is given: a failed load shows up as Show
    // returning false in the caller.
    int Loaded(AdFormat f, AdPosition p = AdPosition::Bottom) {
        const int id = house->Load(f, "unit", {}, p, nullptr);
        h.StepSeconds(platform::HouseAdProvider::kLoadSeconds + 0.1f);
        return id;
    }
    static bool Red(const Rgba& c) { return c.r > 180 && c.g < 60 && c.b < 60; }

    testing_support::SceneHarness h;
    platform::HouseAdProvider* house = nullptr;
};

TEST_F(HouseAdsPicture, BannersSitAtTheBottomAndInTheCorner) {
    ASSERT_TRUE(house->Show(Loaded(AdFormat::Banner)));
    ASSERT_TRUE(house->Show(Loaded(AdFormat::Rectangle, AdPosition::TopLeft)));
    h.Step(1);
    const Bitmap img = Draw("house_banners.png");
    // Picture rows count from the top, so kH - 10 is ten pixels above the bottom edge.
    EXPECT_FALSE(Red(img.At(640, kH - 10))) << "the strip along the bottom edge";
    EXPECT_FALSE(Red(img.At(150, 120))) << "the card in the top-left corner";
    EXPECT_TRUE(Red(img.At(640, 360))) << "the game in the middle";
    // The top-right corner must stay red, which shows that the card fills its corner and not the
    // whole top.
    EXPECT_TRUE(Red(img.At(1200, 120)));
}

TEST_F(HouseAdsPicture, InterstitialAndClipCoverTheGame) {
    ASSERT_TRUE(house->Show(Loaded(AdFormat::Interstitial)));
    h.Step(1);
    Bitmap img = Draw("house_interstitial.png");
    EXPECT_FALSE(Red(img.At(20, 20)));
    EXPECT_FALSE(Red(img.At(1260, 700)));
    const Rgba hull = CentreOf(img, "HouseAds/Interstitial/Card/Boat/Hull");
    // The hull's colour has about 204 green against 26 red, so a margin of 100 leaves room for
    // shading.
    EXPECT_GT(hull.g, hull.r + 100) << "the promoted boat's green hull";
    // The interstitial is closed before the clip is shown, so the second picture has only the clip
    // to cover the game.
    house->CloseFullScreen();

    ASSERT_TRUE(house->Show(Loaded(AdFormat::Rewarded)));
    // Two seconds in with three left to count, the bar is 2/5 full: its left end has been played
    // and its right end has not.
    h.StepSeconds(2.f);
    img = Draw("house_clip.png");
    EXPECT_FALSE(Red(img.At(20, 20)));
    const Rgba screen = img.At(300, 200);
    EXPECT_GT(screen.b, 200) << "the clip's sky";
    const UiRect bar = RectOf("HouseAds/RewardedClip/ProgressBack");
    // The rectangle measures y from the bottom and the picture from the top, hence the flip: a
    // centre at y = 40 is read in row 720 - 1 - 40 = 679.
    const Rgba done = img.At(static_cast<int>(bar.x + 20), kH - 1 - static_cast<int>(bar.center().y));
    const Rgba left = img.At(static_cast<int>(bar.x + bar.width - 20), kH - 1 - static_cast<int>(bar.center().y));
    EXPECT_GT(done.r, 200) << "the yellow part that has played";
    EXPECT_LT(left.r, 120) << "the grey part still to play";
    EXPECT_EQ(GameObject::Find("HouseAds/RewardedClip/Countdown")->GetComponent<Text>()->text(), "Reward in 3 s");
}

}  // namespace
