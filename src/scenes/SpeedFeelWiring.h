#pragma once
// The race's sense of speed: on the chase camera, the widening view and its
// shake, the water rushing past and the player boat's sounds; on every boat,
// its wake.
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

// Adds the speed view, the water streaks and the boat sounds to the object
// that carries the chase camera.
void AddSpeedFeel(engine::GameObject& chaseCamera);
// The speed view and the water streaks alone (the classic races' follow
// cameras, which take turns with a side camera of their own).
void AddSpeedView(engine::GameObject& chaseCamera);
// Adds a wake sized to the boat's model (the content library's mesh name).
void AddBoatWake(engine::GameObject& boat, const std::string& modelName);

}  // namespace scenes
