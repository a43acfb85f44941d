#pragma once
namespace engine {
class Scene;
}

namespace scenes {
// Build index 0: the company splash, the game splash, the persistent object.
void BuildBootScene(engine::Scene& scene);
}  // namespace scenes
