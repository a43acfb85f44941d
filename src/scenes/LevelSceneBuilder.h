#pragma once
namespace engine {
class Scene;
}

namespace scenes {
// Build indices 2 to 13: the race levels 1 to 12.
void BuildLevelScene(engine::Scene& scene, int level);
}  // namespace scenes
