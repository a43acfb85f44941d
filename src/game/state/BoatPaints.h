#pragma once
// The paint table the garage and the race share: the four paints of each of
// the nine player boats (paint 1 is the boat's own colour, 2 to 4 the garage
// swatches), and the four paints the AI boats are drawn with. A paint is the
// colour given to a boat renderer's main material slot (slot 0).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

struct PaintMaterial {
    std::string name;
    engine::Vector4 color{1.f, 1.f, 1.f, 1.f};
};

class BoatPaints {
public:
    // Paint 1..4 of player boat 1..9; `own` is the boat model's own colour,
    // which paint 1 keeps. Outside those ranges: `own`.
    static PaintMaterial Player(int boat, int paint, const engine::Vector4& own);
    // AI paint 1..4 (outside: paint 1).
    static PaintMaterial Ai(int paint);
};

// Gives each listed object's renderer `paint` on its main material slot.
void PaintObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, const PaintMaterial& paint);

}  // namespace game
