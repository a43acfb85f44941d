/*
 * Builds a complete classic race in one constructor call, which tests then drive by stepping the
 * harness. The player's ship template is registered first, and the scene objects are created and
 * wired inside a single Build call. The player's ship is not among them: the GameManager spawns it
 * from PlayerCars once the scene steps, so a test may still change the list before its first step.
 * Widgets are reached afterwards by their path under the HUD canvas.
 */
#pragma once
// A small classic race for tests: the real HUD, the GameManager with its
// LevelData, one AI ship, the cameras, the ranking and the intro camera,
// without a course. The player's ship template is a tagged vehicle.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "game/legacy/CameraController.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/LevelData.h"
#include "game/legacy/RaceRankShow.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/LegacyRaceHud.h"
#include "support/SceneHarness.h"

namespace legacy_test {

using namespace engine;

struct LegacyRace {
    game::GameManager* gm = nullptr;
    game::LevelData* data = nullptr;
    game::CameraController* cams = nullptr;
    platform::VehicleController* ai = nullptr;
    GameObject *intro = nullptr, *far = nullptr, *near = nullptr, *side = nullptr;

    explicit LegacyRace(testing_support::SceneHarness& h) {
        // Templates stay registered from one test to the next, so the name is checked before it is
        // added again.
        if (!Templates::Has("Test/Ship"))
            Templates::Register("Test/Ship", [](GameObject& root) {
                root.tag = "Player";
                platform::RigHull(root, platform::HandlingOf(1));
                root.AddComponent<platform::VehicleController>();
            });
        h.Build([&] {
            gm = h.Create("GameManager")->AddComponent<game::GameManager>();
            data = h.Create("LevelData")->AddComponent<game::LevelData>();
            gm->levelDataScript = data;
            gm->PlayerCars = {"Test/Ship"};
            gm->timer = 300.f;
            GameObject* spawn = h.Create("Spawn");
            spawn->tag = "SpawnPoint";
            spawn->transform().SetPosition({5.f, 0.3f, 7.f});
            GameObject* ship = h.Create("AiShip");
            ship->transform().SetPosition({-20.f, 0.3f, 0.f});
            platform::RigHull(*ship, platform::AiHandling());
            ai = ship->AddComponent<platform::VehicleController>();
            // This ship is steered by other code rather than by the player's input.
            ai->externalController = true;
            data->Shipscontrol.emplace_back(ai);
            intro = h.Create("StartCamera");
            intro->SetActive(false);
            gm->startCamera = intro;
            cams = h.Create("CameraController")->AddComponent<game::CameraController>();
            far = h.Create("FarCamera");
            near = h.Create("PlayerCamera");
            side = h.Create("SideCamera");
            // The side camera is not assigned to the controller as the other two are; its tag is
            // the link to it.
            side->tag = "sidecam";
            cams->FarCam = far;
            cams->PlayerCam = near;
            h.Create("RaceRank")->AddComponent<game::RaceRankShow>();
            // The HUD comes last because it is wired to the manager and the camera controller, and
            // takes the starting number of hits.
            const scenes::LegacyHud hud = scenes::BuildLegacyRaceHud(*gm, *cams, "Test Bay", gm->totalhits);
            for (const Ref<GameObject>& g : hud.raceInfo) {
                // These widgets start hidden, and the manager gets them in its own list.
                g->SetActive(false);
                gm->disableitem.push_back(g);
            }
        });
    }
    // Gives null when the canvas has no child at that path.
    static GameObject* Hud(const std::string& path) {
        Transform* t = GameObject::Find("WavoCanvas")->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A widget under a hidden parent counts as not shown, and so does a path that does not exist.
    static bool Shown(const std::string& path) {
        GameObject* g = Hud(path);
        return g && g->activeInHierarchy();
    }
};

}  // namespace legacy_test
