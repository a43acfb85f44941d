// The jet ski's HUD as the player sees it in a level 1 race, drawn in a real
// (virtual) window. Set TR_KEEP_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/XvfbDisplay.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"
#include "game/state/PrefKeys.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

constexpr int kW = 1280, kH = 720;

class JetskiPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!testing_support::EnsureDisplay(why)) GTEST_SKIP() << why;
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        ASSERT_TRUE(Window::Open(o));
        UiRenderer::Install();
        Device::SetScreenSize(kW, kH);
        Resources::SetRoot(TR_ASSETS_DIR);
    }
    void TearDown() override {
        UiRenderer::Uninstall();
        Window::Close();
        Device::SetScreenSize(1280, 720);
    }
    Bitmap Draw(const char* shot) {
        DesktopShell::CaptureNextFrame();
        DesktopShell::DrawNow();
        if (const char* keep = std::getenv("TR_KEEP_SHOTS"); keep && *keep)
            DesktopShell::Screenshot(std::string(keep) + "/" + shot);
        return Renderer::ReadPixels(kW, kH);
    }
    static UiRect RectOf(const char* path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<RectTransform>()->screenRect() : UiRect{};
    }
    static Rgba CentreOf(const Bitmap& img, const char* path) {
        const Vector2 c = RectOf(path).center();
        return img.At(static_cast<int>(c.x), kH - 1 - static_cast<int>(c.y));
    }
    // Pixels of the object's rectangle for which `test` holds.
    template <class F>
    static int CountIn(const Bitmap& img, const char* path, F&& test) {
        const UiRect r = RectOf(path);
        int n = 0;
        for (int y = static_cast<int>(r.center().y - 40); y < static_cast<int>(r.center().y + 40); ++y)
            for (int x = static_cast<int>(r.center().x - 60); x < static_cast<int>(r.center().x + 60); ++x)
                if (x >= 0 && x < kW && y >= 0 && y < kH && test(img.At(x, kH - 1 - y))) ++n;
        return n;
    }

    testing_support::SceneHarness h;
};

TEST_F(JetskiPicture, DashboardAndTouchControlsOverTheRace) {
    PrefStore::SetInt(game::keys::SelectedBoat, 9);
    PrefStore::SetString(game::keys::PlayerVehicle, "PlayerBoat9");
    PrefStore::SetInt(game::keys::AiRacerNoDb, 3);
    PrefStore::SetInt(game::keys::LapNoDb, 2);
    PrefStore::SetString(game::keys::Controls, "buttons");
    scenes::RegisterAll();
    SceneManager::LoadScene(2);
    World::Get().SwitchSceneNow();
    ASSERT_TRUE(
        h.StepUntil([] { return game::RaceManager::instance && game::RaceManager::instance->raceStarted; }, 1000));
    h.StepSeconds(1.f);
    const Bitmap img = Draw("jetski_buttons.png");
    const Rgba gas = CentreOf(img, "JetskiCanvas/AllTouchControls/Gas");
    EXPECT_GT(gas.g, gas.r + 40) << "the green gas pedal";
    // The controls sit apart: no two of them overlap on screen.
    const char* controls[] = {"JetskiCanvas/AllTouchControls/ButtonsBTns/Left",
                              "JetskiCanvas/AllTouchControls/ButtonsBTns/Right",
                              "JetskiCanvas/AllTouchControls/Gas",
                              "JetskiCanvas/AllTouchControls/Reverse",
                              "JetskiCanvas/AllTouchControls/Brake",
                              "JetskiCanvas/AllTouchControls/Shift",
                              "JetskiCanvas/AllTouchControls/Reset",
                              "JetskiCanvas/SpeedoMeter"};
    for (const char* a : controls)
        for (const char* b : controls) {
            if (a == b) continue;
            const UiRect ra = RectOf(a), rb = RectOf(b);
            const bool apart = ra.xMax() <= rb.x || rb.xMax() <= ra.x || ra.yMax() <= rb.y || rb.yMax() <= ra.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
}

}  // namespace
