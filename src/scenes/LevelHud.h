#pragma once
// The race scenes' HUD: "Canvas" (the race panel, the pause screen, the
// knock-out and result screens, the loading panel), "FadeCanvas",
// "WavoCanvas" (the boat's on-screen controls) and "JetskiCanvas" (the jet
// ski's HUD). Each screen fills its own group of the race manager's and the
// HUD's references.
namespace game {
class RaceManager;
class RaceUI;
}  // namespace game

namespace scenes {
void BuildLevelHud(game::RaceManager& rm, game::RaceUI& ui);
}  // namespace scenes
