#pragma once
// The living course's share of the content library (ContentLife.cpp): the
// floating props, the decor and their pictures. Content.cpp calls it once
// while it builds the library.
//
// Meshes: "Barrel" (lying on its side, centred), "Debris" (a raft of
// planks, centred), "Balloon" (basket at the origin, envelope above),
// "SharkFin" (base at the origin), "ChevronSign" (slot 0 the board, faces
// +Z), "Flag" (slot 0 the cloth, slot 1 the pole), "Windmill" and
// "WindmillRotor" (turns about Z), "Lighthouse" and "LighthouseLamp".
// Sprites: "signChevronA", "signChevronB", "flagStripes" (repeats),
// "tutArrow".
#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

void AddLifeContent(std::map<std::string, MeshPtr>& meshes, std::map<std::string, std::vector<Material>>& materials,
                    std::map<std::string, TexturePtr>& sprites);

}  // namespace engine
