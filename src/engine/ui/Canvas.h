#pragma once
// The root of a UI tree laid out over the whole screen. Its children are
// placed in canvas units: a reference resolution (1280 x 720 by default)
// scaled to the screen (engine::Device::screenWidth() / screenHeight()).
//
// Scale modes (pixels per canvas unit):
//   Expand (default)     min(screenW / refW, screenH / refH): the whole
//                        reference area always fits on the screen; the extra
//                        room on the longer side goes to the anchors.
//   Shrink               max(screenW / refW, screenH / refH).
//   MatchWidthOrHeight   blends the width and height ratios in log space by
//                        matchWidthOrHeight: 0 matches the width, 1 the
//                        height, 0.5 (default) the geometric mean.
//   ConstantPixelSize    scaleFactor, whatever the screen.
//
// Canvases are drawn and hit-tested in order of sortOrder (higher on top),
// then hierarchy order (later on top); inside a canvas, children draw after
// (over) their parents and later siblings over earlier ones. A canvas below
// another canvas is laid out and ordered as part of its outer canvas.
//
// Creating a canvas attaches the event system (EventSystem.h) to the world so
// pointers reach the widgets without further wiring.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

enum class CanvasScaleMode { Expand, Shrink, MatchWidthOrHeight, ConstantPixelSize };

// One object of a laid-out canvas, in drawing order.
struct UiElement {
    GameObject* object = nullptr;
    UiRect screenRect;           // pixels
    UiAffine toScreen;           // local units -> pixels
    int depth = 0;               // 0 for the canvas object
    Graphic* graphic = nullptr;  // the object's image or text, when it has one
};

class Canvas : public Component {
public:
    int sortOrder = 0;
    Vector2 referenceResolution{1280.f, 720.f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.f;  // ConstantPixelSize only

    ~Canvas() override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Pixels per canvas unit on the current screen.
    float ScaleFor(int screenWidth, int screenHeight) const;
    float scale() const;
    // A canvas with no canvas above it.
    bool isRootCanvas() const;
    // Size of the canvas in canvas units (the screen divided by the scale).
    Vector2 size() const;

    // The canvas's own rectangle in its units and the mapping to pixels.
    void RootFrame(UiRect& local, UiAffine& toScreen) const;

    // Lays the canvas out: every active object below it (the canvas first) in
    // drawing order with its rectangle. The result lives until the next call.
    const std::vector<UiElement>& Layout();
    const std::vector<UiElement>& lastLayout() const { return elements_; }

    // Active root canvases of every loaded scene, in drawing order (bottom first).
    static std::vector<Canvas*> ActiveRootCanvases();

private:
    void LayoutChildren(GameObject& g, const UiRect& local, const UiAffine& toScreen, int depth);
    std::vector<UiElement> elements_;
};

}  // namespace engine
