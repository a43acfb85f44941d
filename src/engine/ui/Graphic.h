#pragma once
// Something drawn in the UI (an image or a text): its colour, and whether the
// pointer hits it (raycastTarget). Only enabled graphics on active objects
// are drawn and hit-tested; the hit area is the object's rectangle.
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Enabled, on an active object, and a raycast target.
    bool IsHitTestable() const { return raycastTarget && enabled() && isActiveAndEnabled(); }
};

}  // namespace engine
