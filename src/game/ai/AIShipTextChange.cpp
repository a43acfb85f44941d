/*
 * Draws a random pick at creation and, on first activation, repaints the object's materials with
 * the paint that the pick maps to, if any.
 */
#include "game/ai/AIShipTextChange.h"

#include "engine/core/Random.h"

namespace game {

// Picks 1 and 2 share paint 2; a pick outside 0..4 gives 0, which means no repaint.
int AIShipTextChange::PaintOfPick(int pick) {
    switch (pick) {
        case 0:
            return 1;
        case 1:
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 4;
        default:
            return 0;
    }
}

const PaintMaterial* AIShipTextChange::MaterialOfPick(int pick) const {
    // Slot 0 is null so that OnFirstActive leaves the materials alone; PaintOfPick stays within
    // 0..4, inside this array.
    const PaintMaterial* m[5] = {nullptr, &MatObj1, &MatObj2, &MatObj3, &MatObj4};
    return m[PaintOfPick(pick)];
}

// From the looks-only sequence: the paint never changes how the race runs.
void AIShipTextChange::OnCreate() { rndcounter = engine::Random::CosmeticRange(0, 5); }

void AIShipTextChange::OnFirstActive() {
    if (const PaintMaterial* m = MaterialOfPick(rndcounter)) PaintObjects(ThisObjMaterials, *m);
}

}  // namespace game
