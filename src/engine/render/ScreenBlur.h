#pragma once
// A full-screen speed blur: while a ScreenBlur is active and enabled, the
// renderer smears the drawn 3D view outwards from the screen centre (a zoom
// blur that leaves the middle sharp), under the interface. Nothing is drawn
// without a window; headless runs only keep the list of active blurs.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ScreenBlur : public Component {
public:
    float strength = 1.f;       // 0 none .. 1 strong
    float sharpRadius = 0.15f;  // share of the screen around the centre left sharp

    // Every blur that is active and enabled.
    static const std::vector<ScreenBlur*>& active();
    // The strongest active blur over the frame just drawn (the renderer calls it).
    static void DrawOver(int width, int height);
    // Frees the GPU copies (with the renderer's context).
    static void Release();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;
};

}  // namespace engine
