#pragma once
// The race HUD's share of the content library (ContentHud.cpp): the control
// mode pictures of the pause panel and the small marks of the course map.
// Content.cpp calls it once while it builds the library.
//
// Sprites: "keyboard" (a keyboard with its arrow keys), "tilt" (a phone
// tipped between two turning arrows), "arrowsLR" (a left and a right
// arrow), "dot" (a white disc, tinted when drawn), "ring" (a white circle
// outline).
#include <map>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

void AddHudSprites(std::map<std::string, TexturePtr>& sprites);

}  // namespace engine
