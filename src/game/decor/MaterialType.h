#pragma once
// The kind of surface a scene object is made of (read by nothing in the game).
namespace game {

struct MaterialType {
    enum Kind {
        Plaster = 0,
        Metall = 1,
        Folliage = 2,
        Rock = 3,
        Wood = 4,
        Brick = 5,
        Concrete = 6,
        Dirt = 7,
        Glass = 8,
        Water = 9
    };
    Kind TypeOfMaterial = Plaster;
};

}  // namespace game
