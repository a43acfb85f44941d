#pragma once
// The race HUD's finish (LevelHud builds the objects, these dress them):
// - the pause panel as a box with its title, round buttons with their
//   icons and labels (resume, restart, menu; sound and vibration with a red
//   cross while off; the four control modes with the chosen one ringed);
// - the result screens: the knock-out box, the place headline, the result
//   table's column headers on a backing, a coin beside the paid cash, the
//   line under a lost race and the confetti of a win;
// - the course map at the top of the race panel;
// - a dark outline on every HUD text.
// Every label shown is translated into the eight languages.
namespace engine {
class GameObject;
}
namespace game {
class RaceManager;
class RaceUI;
}  // namespace game

namespace scenes {

void DressPausePanel(game::RaceManager& rm, game::RaceUI& ui);
void DressResultScreens(game::RaceManager& rm, game::RaceUI& ui);
void BuildCourseMap(game::RaceUI& ui);
// Every text below `root` gets the outline (a text already given another
// effect keeps it).
void OutlineTexts(engine::GameObject* root);

}  // namespace scenes
