#pragma once
// Paints an AI boat with one of four paints at random: a pick 0..4 drawn at
// creation maps 0 -> paint 1, 1 and 2 -> paint 2, 3 -> paint 3, 4 -> paint 4
// (the second paint comes twice as often as each other one).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/state/BoatPaints.h"

namespace engine {
class GameObject;
}

namespace game {

class AIShipTextChange : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ThisObjMaterials;
    PaintMaterial MatObj1, MatObj2, MatObj3, MatObj4;
    int rndcounter = 0;

    // The paint (1..4) a pick 0..4 gives; 0 for any other pick.
    static int PaintOfPick(int pick);
    const PaintMaterial* MaterialOfPick(int pick) const;

    void OnCreate() override;
    void OnFirstActive() override;
};

}  // namespace game
