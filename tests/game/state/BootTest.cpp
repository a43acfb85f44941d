// Boot: device class, splash screens, menu load, the persistent object and
// the looping loading bar.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/GmeObjNotDesScriptt.h"
#include "game/state/PrefKeys.h"
#include "game/state/levelLoadingMenuStart.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::SceneHarness;

namespace {
// storedBefore is a class kept from an earlier run, and nullopt starts without the key. Together
// with the memory size it decides what the key holds after boot.
struct BootCase {
    int memoryMb;
    std::optional<int> storedBefore;
    std::optional<int> expected;  // nullopt: no key written
};

// Loads the real boot scene and runs its first frame. Memory and stored prefs must be set before
// the call, because the device is classified during boot.
void Boot(SceneHarness& h) {
    scenes::RegisterAll();
    SceneManager::LoadScene(0);
    h.Step(1);
}
}  // namespace

class BootFlow : public ::testing::TestWithParam<BootCase> {};

TEST_P(BootFlow, ClassifiesTheDeviceAndOpensTheMenu) {
    SceneHarness h;
    const auto& c = GetParam();
    if (c.storedBefore) PrefStore::SetInt(game::keys::LowerDvc, *c.storedBefore);
    Device::OverrideMemory(c.memoryMb);
    Boot(h);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 0);
    // The pointer is kept because Find no longer returns the splash once it is hidden; its state
    // is checked through the pointer further down.
    GameObject* company = GameObject::Find("Canvas/CompanySplash");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/GameSplash"), nullptr);  // hidden at first
    const float shown = Time::time();
    ASSERT_TRUE(h.StepUntil([] { return GameObject::Find("Canvas/GameSplash") != nullptr; }, 120));
    // The clock is read after the first frame, and the tolerance allows for the change falling on
    // a frame boundary.
    EXPECT_NEAR(Time::time() - shown, 0.5f, 0.02f);  // the game splash 0.5 s after the first frame
    EXPECT_EQ(SceneManager::activeBuildIndex(), 0);
    EXPECT_FALSE(company->activeSelf());
    EXPECT_TRUE(ActivityIndicator::spinning());
    EXPECT_EQ(ActivityIndicator::style(), 1);
    ASSERT_TRUE(h.StepUntil([] { return SceneManager::activeBuildIndex() == 1; }, 10));
    EXPECT_EQ(SceneManager::activeName(), "Menu");
    // HasKey separates "no key" from a stored value; GetInt alone would return its default for a
    // missing key.
    if (c.expected) {
        EXPECT_EQ(PrefStore::GetInt(game::keys::LowerDvc), *c.expected);
    } else {
        EXPECT_FALSE(PrefStore::HasKey(game::keys::LowerDvc));
    }
}

// The values sit on both sides of each limit: 1024 gives 1, 1025 and 2048 give 2, and 2049 writes
// nothing. With more memory a stored class stays as it was (4096 with 2 stored keeps 2), while
// within the limits it is overwritten (2048 with 1 stored becomes 2).
INSTANTIATE_TEST_SUITE_P(DeviceClasses, BootFlow,
                         ::testing::Values(BootCase{512, std::nullopt, 1}, BootCase{1024, std::nullopt, 1},
                                           BootCase{1025, std::nullopt, 2}, BootCase{1500, std::nullopt, 2},
                                           BootCase{2048, std::nullopt, 2}, BootCase{2049, std::nullopt, std::nullopt},
                                           BootCase{4096, std::nullopt, std::nullopt}, BootCase{4096, 2, 2},
                                           BootCase{8192, 1, 1}, BootCase{2048, 1, 2}),
                         [](const ::testing::TestParamInfo<BootCase>& i) {
                             const auto& c = i.param;
                             // Memory alone would repeat, as 2048 and 4096 occur twice, so the
                             // stored class is part of the name: 4096MB_storedNone and
                             // 4096MB_stored2.
                             return std::to_string(c.memoryMb) + "MB_stored" +
                                    (c.storedBefore ? std::to_string(*c.storedBefore) : std::string("None"));
                         });

TEST(PersistentObject, FirstCopySurvivesAndLaterCopiesRemoveThemselves) {
    SceneHarness h;
    Device::OverrideMemory(4096);
    Boot(h);
    ASSERT_TRUE(h.StepUntil([] { return SceneManager::activeBuildIndex() == 1; }, 100));
    auto first = FindObjectsOfType<game::GmeObjNotDesScriptt>();
    ASSERT_EQ(first.size(), 1u);
    // Living in the persistent scene is what lets the object outlast the menu reload below.
    EXPECT_EQ(first[0]->gameObject()->scene(), &h.world().persistentScene());
    EXPECT_EQ(game::GmeObjNotDesScriptt::Instance(), first[0]);
    SceneManager::LoadScene("Menu");  // the menu holds another copy
    // Gives the reloaded menu's copy time to start, find the first one and remove itself.
    h.Step(2);
    auto again = FindObjectsOfType<game::GmeObjNotDesScriptt>();
    ASSERT_EQ(again.size(), 1u);
    // Compares identity, not just the count: the newcomer has to go, since other code may hold the
    // first instance.
    EXPECT_EQ(again[0], first[0]);
}

TEST(PersistentObject, LowEndDeviceHasNone) {
    SceneHarness h;
    Device::OverrideMemory(1024);
    Boot(h);
    h.Step(1);
    // The true argument includes inactive objects, so the object must be gone, not merely switched
    // off.
    EXPECT_TRUE(FindObjectsOfType<game::GmeObjNotDesScriptt>(true).empty());
    EXPECT_EQ(game::GmeObjNotDesScriptt::Instance(), nullptr);
}

TEST(LoadingBar, FillsInHundredTicksHoldsAndRestarts) {
    // Frames of 0.05 s put a 0.1 s tick on every second frame.
    SceneHarness h(0.05f);
    game::levelLoadingMenuStart* bar = nullptr;
    Scrollbar* sb = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("LoadingPanel");
        sb = h.Create("Bar", g)->AddComponent<Scrollbar>();
        sb->SetSize(0.f);
        bar = g->AddComponent<game::levelLoadingMenuStart>();
        bar->slider = sb;
    });
    h.StepSeconds(5.f);
    // The first tick falls at time 0, so 5 seconds hold 51 ticks of 0.01 each, which is 0.51. The
    // tolerance lets one tick fall on either side of the last frame.
    EXPECT_NEAR(sb->size(), 0.51f, 0.011f);  // ticks at 0, 0.1, ... 5.0
    // An exact comparison: the bar has to reach 1 itself, not a sum of hundredths just short of
    // it.
    auto full = [&] { return sb->size() == 1.f; };
    ASSERT_TRUE(h.StepUntil(full, 200));
    const float fullAt = Time::time();
    EXPECT_NEAR(fullAt, 10.f, 0.15f);  // about 100 ticks
    // This pair of flags marks the hold: while the bar stays full Loadinit is off, and it is on
    // again once the bar has restarted.
    EXPECT_TRUE(bar->LoadStartbool);
    EXPECT_FALSE(bar->Loadinit);
    // Waits for a value below 0.05 rather than for zero, as the first ticks of the new round may
    // already have been added.
    ASSERT_TRUE(h.StepUntil([&] { return sb->size() < 0.05f; }, 100));
    EXPECT_NEAR(Time::time() - fullAt, 1.2f, 0.06f);  // held full for 1.2 s
    EXPECT_TRUE(bar->Loadinit);
    const float emptyAt = Time::time();
    ASSERT_TRUE(h.StepUntil(full, 400));  // and fills again, indefinitely
    EXPECT_NEAR(Time::time() - emptyAt, 10.f, 0.2f);
    EXPECT_GT(bar->n, 200);
}
