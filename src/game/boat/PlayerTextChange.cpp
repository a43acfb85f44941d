/*
 * Reads the saved choice once, when the component first becomes active, so a paint stored later
 * does not reach a boat already painted.
 */
#include "game/boat/PlayerTextChange.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

int PlayerTextChange::StoredPaint() {
    const int boat = PrefStore::GetInt(keys::SelectedBoat);
    return PrefStore::GetInt(keys::Key(keys::PlyerMatSelDB, boat));
}

const PaintMaterial* PlayerTextChange::MaterialOf(int paint) const {
    switch (paint) {
        case 1:
            return &MatObj1;
        case 2:
            return &MatObj2;
        case 3:
            return &MatObj3;
        case 4:
            return &MatObj4;
        // Covers 0, the value for no stored paint; OnFirstActive then paints nothing.
        default:
            return nullptr;
    }
}

void PlayerTextChange::OnFirstActive() {
    if (const PaintMaterial* m = MaterialOf(StoredPaint())) PaintObjects(ThisObjMaterials, *m);
}

}  // namespace game
