#pragma once
// The classic race's HUD, the canvas "WavoCanvas" with the objects the
// GameManager finds by path: "LoadingPanel", "StartNumber" (the countdown
// picture), "Controller Buttons" (pedals, drive selector and its lights, the
// camera button), "Dashboard", "SteeringWheelPanel", "startingtext",
// "skipbutton", "TextTimer", "PausePanel", "LevelComplete", "LevelFailed",
// "hits slider", "texttouchrings", "points/Score", "CURRENT SCORE",
// "TotalSCORE", "PauseButton" and "finishtitle".
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace game {
class CameraController;
class GameManager;
}  // namespace game

namespace scenes {

struct LegacyHud {
    engine::GameObject* canvas = nullptr;
    // Shown when the intro ends: the clock, the points and the hits.
    std::vector<engine::Ref<engine::GameObject>> raceInfo;
    // The pedals and the gear buttons, shown when the intro ends too.
    std::vector<engine::Ref<engine::GameObject>> driveControls;
};

// `title` is shown on the loading panel. Buttons call `gm` and `cams`.
LegacyHud BuildLegacyRaceHud(game::GameManager& gm, game::CameraController& cams, const std::string& title, int hits);

}  // namespace scenes
