#pragma once
// A line of text that floats at its object's position in the world, drawn
// over the scene through the active camera (name tags, a dashboard's 3D
// readouts). Headless runs keep the text; only windows draw it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class WorldLabel : public Component {
public:
    std::string text;
    float pixelSize = 26.f;
    Vector4 color{1.f, 1.f, 1.f, 1.f};

    void OnActivate() override;
    void OnDeactivate() override;

    // Draws every active label (the renderer calls it as an overlay).
    static void DrawAll(int width, int height);
};

}  // namespace engine
