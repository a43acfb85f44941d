#pragma once
// Paints the player's race boat with the paint chosen for it in the garage:
// "PlyerMatSelDB" followed by the "SelectedBoat" number holds paint 1 to 4;
// any other value leaves the boat as it was built.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/state/BoatPaints.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerTextChange : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ThisObjMaterials;  // their renderers' main slot is painted
    PaintMaterial MatObj1, MatObj2, MatObj3, MatObj4;               // the garage's paints 1..4

    // The stored paint of the selected boat (0 when none is stored).
    static int StoredPaint();
    // Paint 1..4 of this boat, or nothing.
    const PaintMaterial* MaterialOf(int paint) const;

    void OnFirstActive() override;
};

}  // namespace game
