#pragma once
namespace engine {
class GameObject;
}

namespace scenes {
// The main menu's way to the classic races: a "Classic" button (in the eight
// languages) on the main panel that opens the classic menu.
void AddLegacyMenuButton(engine::GameObject* menuPanel);
}  // namespace scenes
