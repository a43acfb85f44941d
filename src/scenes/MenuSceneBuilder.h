#pragma once
namespace engine {
class Scene;
}

namespace scenes {
// Build index 1, "Menu".
void BuildMenuScene(engine::Scene& scene);
}  // namespace scenes
