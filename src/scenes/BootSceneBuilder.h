#pragma once
namespace engine {
class Scene;
}

namespace scenes {
// Build index 0: the company splash and the game splash.
void BuildBootScene(engine::Scene& scene);
}  // namespace scenes
