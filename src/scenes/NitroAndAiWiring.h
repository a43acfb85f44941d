#pragma once
// The nitro, the air stabiliser, the boats' paint and the AI boats' stunts,
// fitted to the race templates and the level scene:
//   AddPlayerBoatParts  a player boat's exhaust flames (child "NitroFlames",
//                       tagged "nos", hidden until a burn), `CarStablizerInAir` on the powerboats
//                       (not the jet ski) and `PlayerTextChange` with the
//                       garage's four paints of that boat;
//   AddAiBoatParts      `AIStuntControl` with a water splash (child
//                       "WaterSplash", the content's "SprayFan", off until the
//                       race switches it on) and
//                       `AIShipTextChange` with the four AI paints;
//   BuildNitroHud       shows the boat HUD's nitro button "NOSBoat" with its
//                       finger hint ("NOSBoat/NosFinger", `CheckNosBtn`), and
//                       adds the scene's "NOSController" with the speed blur
//                       ("SpeedBlur", a full-screen engine::ScreenBlur) and
//                       the boost sound.
namespace engine {
class GameObject;
}

namespace scenes {

void AddPlayerBoatParts(engine::GameObject& root, int boat);
void AddAiBoatParts(engine::GameObject& root);
void BuildNitroHud();

}  // namespace scenes
