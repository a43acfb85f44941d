#pragma once
// A line of text at its object's position in the world, seen through the
// active camera (name tags, a dashboard's readouts). Two kinds:
// - a flat label (worldHeight 0): `pixelSize` pixels high over the scene,
//   centred on the object's point, under the 2D interface;
// - a mounted label (worldHeight > 0): a small plate `worldHeight` metres
//   high that faces the camera, grows and shrinks with the distance and is
//   hidden by whatever stands between it and the camera (drawn with the
//   scene's depth), on a backing of `plateColor` when that is not clear.
// Either kind may carry a dark outline, fade out with the distance from the
// camera, and keep clear of the other labels that keep clear (the farther
// of two that would overlap moves up above the nearer). Headless runs keep
// the text and the layout; only windows draw it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

class WorldLabel : public Component {
public:
    std::string text;
    float pixelSize = 26.f;
    // A flat label's pixelSize is for a screen this many pixels high and is
    // scaled with the screen's height (0: pixels whatever the screen).
    float referenceHeight = 0.f;
    Vector4 color{1.f, 1.f, 1.f, 1.f};
    bool outline = true;
    Vector4 outlineColor{0.f, 0.f, 0.f, 0.7f};  // its alpha is multiplied by the label's
    // Full up to fadeStart metres from the camera, gone from fadeEnd on; a
    // fadeEnd of 0 never fades.
    float fadeStart = 0.f, fadeEnd = 0.f;
    bool keepClear = false;
    float worldHeight = 0.f;
    Vector4 plateColor{0.f, 0.f, 0.f, 0.f};

    void OnActivate() override;
    void OnDeactivate() override;

    // Where a label lands on a screen of the given size: its text's box in
    // pixels (top-left origin), the depth of its point (0..1 as the depth
    // buffer holds it; flat labels 0), the opacity after fading, and whether
    // it is drawn at all (in front of the camera, not faded out, with text).
    struct Placement {
        const WorldLabel* label = nullptr;
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
        float depth = 0.f, alpha = 0.f, distance = 0.f;
        float pixelSize = 0.f;  // a flat label's text size on this screen
        bool shown = false;
    };
    // Every active label's placement through `camera`, in activation order.
    static std::vector<Placement> Arrange(const Camera& camera, int width, int height);
    // Draws every active label (the renderer calls it as an overlay).
    static void DrawAll(int width, int height);          // the flat labels, over the scene
    static void DrawMountedLabels(int width, int height);  // the plates, in the scene's target
};

}  // namespace engine
