#pragma once
namespace engine {
class Scene;
}

namespace scenes {
// The classic races' menu ("LegacyMenu", build index 14): the main panel
// (play, music, guide, back to the main menu), the ship showroom, the mode
// panel with the two level lists, and the three-page guide.
void BuildLegacyMenuScene(engine::Scene& scene);
}  // namespace scenes
