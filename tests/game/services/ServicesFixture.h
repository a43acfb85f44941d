/*
 * Builds two small scenes around the game's advert and reward components and gives each test an
 * advert provider whose outcome it can choose. SetUp registers the scene builders and installs a
 * provider that fills; a test may swap it with Use, then calls Open, which loads a scene and steps
 * time until adverts are ready. Tests and components talk through integer prefs, read back with
 * Pref, and through object paths looked up with Active. Object names are therefore part of the
 * contract: renaming one here breaks the lookups.
 */
#pragma once
// Stand-ins of the menu (build index 1) and a race (build index 2) with the
// advert components, and a fresh house provider per test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/RewardAdController.h"
#include "game/race/DoubleTheScore.h"
#include "game/services/AdsCallerManager.h"
#include "game/services/PlayservicesChecker.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "game/state/GmeObjNotDesScriptt.h"
#include "game/state/PrefKeys.h"
#include "platform/services/HouseAdProvider.h"
#include "support/SceneHarness.h"

namespace services_test {

using namespace engine;
using namespace game;
using platform::AdOutcome;

// The defaults put an object in the middle of its parent at button size, so callers give a
// position only where two objects must not overlap.
inline GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 pos = {0.f, 0.f},
                            Vector2 size = {200.f, 80.f}) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Place({0.5f, 0.5f}, pos, size);
    return g;
}

inline GameObject* Canvas0() {
    GameObject* canvas = World::Get().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1280.f, 720.f};
    // Called for its effect on the canvas; the returned transform is not needed.
    RectTransform::Of(canvas);
    return canvas;
}

// Shared by both builders, so each scene brings its own set of advert objects and can be opened
// without the other.
inline void AdvertObjects() {
    World& w = World::Get();
    w.CreateObject("AdsCallerManager")->AddComponent<AdsCallerManager>();
    w.CreateObject("PlayservicesChecker")->AddComponent<PlayservicesChecker>();
    w.CreateObject("RectangleBanner")->AddComponent<RectangleBannerAd_aa>();
}

// The menu: cash label, no-video message, reward watcher and the advert objects.
inline void BuildMenu(Scene&) {
    GameObject* canvas = Canvas0();
    GameObject* coins = UiObject("CoinsPanel", canvas);
    auto* cash = UiObject("CashText", coins)->AddComponent<Text>();
    // The name comes from the manager's constant, so scene and manager agree on it. It starts
    // hidden, so finding it active later means the message was shown.
    UiObject(AdsCallerManager::kMenuNoVideo, canvas)->SetActive(false);
    World::Get().CreateObject("GameServices")->AddComponent<GmeObjNotDesScriptt>();
    AdvertObjects();
    // The label is handed over while the scene is being built, before the first frame in which the
    // controller may need it.
    World::Get().CreateObject("RewardAdController")->AddComponent<RewardAdController>()->CashTextMenu = cash;
}

// A race's win panel with the doubling offer, and an exit button that loads the menu.
inline void BuildRace(Scene&) {
    GameObject* canvas = Canvas0();
    GameObject* panel = UiObject("CashUIPanel", canvas, {0.f, -200.f}, {500.f, 80.f});
    auto* score = UiObject("CashAddText", panel)->AddComponent<Text>();
    score->SetText("1000");
    auto* doubler = panel->AddComponent<DoubleTheScore>();
    GameObject* group = UiObject("DoubleReward", panel);
    GameObject* button = UiObject("RewardButton", group);
    button->AddComponent<Image>();
    // The captured pointer is not owned. It stays good because the button and the component belong
    // to the same scene and go together.
    button->AddComponent<Button>()->AddListener([doubler] { doubler->ShowRewardAd_BtnClick(); });
    // The whole group is the 2x offer and the button is only a child of it. Hiding the button
    // after a payment therefore leaves the group visible.
    doubler->BtnOb2x = group;
    doubler->RewadrdAdBtn = button;
    doubler->AnimBtn = UiObject("Highlight", group);
    doubler->VideoNotAvailable = UiObject("VideoNotAvailable", group);
    doubler->VideoNotAvailable->SetActive(false);
    doubler->ScoreText = score;
    // At y 200, well apart from the panel at -200. Both are 80 high, so neither covers the other
    // when clicked.
    GameObject* exit = UiObject("ExitBtn", canvas, {0.f, 200.f});
    exit->AddComponent<Image>();
    exit->AddComponent<Button>()->AddListener([] { SceneManager::LoadScene(1); });
    AdvertObjects();
}

class Services : public ::testing::Test {
protected:
    // Input, events, screen and platform are global, so they are brought to a known state before a
    // test opens a scene.
    void SetUp() override {
        Input::Reset();
        Input::AttachToWorld();
        EventSystem::AttachToWorld();
        EventSystem::Get().Reset();
        Device::SetScreenSize(1280, 720);
        // Plenty of memory, so that no low-end path gets in the way of the adverts.
        Device::OverrideMemory(4096);
        Device::OverridePlatform(Platform::Android);
        SceneManager::Register(1, "Menu", BuildMenu);
        SceneManager::Register(2, "Level01", BuildRace);
        Use(AdOutcome::Fill);
    }
    void TearDown() override {
        // The world is emptied before the provider is removed, so components go while the provider
        // they use still exists.
        World::Get().Reset();
        Input::DetachFromWorld();
        Input::Reset();
        EventSystem::Get().Reset();
        Device::SetScreenSize(1280, 720);
        platform::Ads::Install(nullptr);
    }
    void Use(AdOutcome outcome) {
        auto p = std::make_unique<platform::HouseAdProvider>(outcome);
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. Ads owns
        // the provider from then on, and a copy of house kept from before this call must not be
        // used again.
        house = p.get();
        platform::Ads::Install(std::move(p));
    }
    // Loads a scene and lets the adverts load.
    void Open(int buildIndex) {
        SceneManager::LoadScene(buildIndex);
        h.Step(1);
        h.StepSeconds(1.f);
    }
    static int Pref(const char* key) { return PrefStore::GetInt(key); }
    // Find sees active objects only, so false means hidden or absent; a mistyped path reads as
    // false too.
    static bool Active(const std::string& path) { return GameObject::Find(path) != nullptr; }

    testing_support::SceneHarness h;
    platform::HouseAdProvider* house = nullptr;
};

}  // namespace services_test
