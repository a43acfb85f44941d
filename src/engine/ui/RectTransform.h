#pragma once
// Where a UI object sits: anchors in its parent's rectangle, a pivot, an
// anchored position and a size delta, in canvas units (the canvas's reference
// pixels, see Canvas.h).
//
// Screen convention: pixels, origin at the bottom-left corner of the screen,
// +X right, +Y up. Anchors and pivots run 0..1 from the bottom-left corner of
// the parent's rectangle ((0, 0) bottom-left, (1, 1) top-right).
//
// Layout, per axis: the anchors mark a span of the parent's rectangle
// (min..max); the size is that span plus sizeDelta; the pivot point sits at
// the anchors' reference point (the span's start + pivot x span) plus
// anchoredPosition; the rectangle extends from the pivot by -pivot x size to
// (1 - pivot) x size. The object's Transform local scale (x, y) scales the
// rectangle and its children about the pivot. The Transform's position and
// rotation are not used for layout or hit testing (rotation is drawn only).
//
// The hierarchy is the engine's Transform hierarchy: the parent rectangle is
// the one of the parent object. An object under a canvas without a
// RectTransform fills its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

struct UiRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;  // x, y: bottom-left corner

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const UiRect&) const = default;
};

// Scale then offset, per axis: maps a rectangle's local units to screen pixels.
struct UiAffine {
    Vector2 scale{1.f};
    Vector2 offset{0.f};
    Vector2 Apply(Vector2 p) const { return p * scale + offset; }
    UiRect Apply(const UiRect& r) const;
    // this after local: first local, then this.
    UiAffine Then(const UiAffine& local) const { return {local.scale * scale, local.offset * scale + offset}; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f, 0.f};
    Vector2 sizeDelta{100.f, 100.f};

    // The RectTransform of `g`, added with the defaults when it has none.
    static RectTransform* Of(GameObject* g);

    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    // Anchors 0..1 on both axes with no offset: fills the parent.
    void Stretch();
    // Fixed size at an anchor point (anchorMin = anchorMax = anchor).
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f});

    // Rectangle relative to the pivot, in the object's own units (canvas units
    // unless scaled): x = -pivot.x * width.
    UiRect rect() const;
    // Rectangle on the screen in pixels, from the current layout of the parents.
    UiRect screenRect() const;
    // The pivot's position on the screen in pixels.
    Vector2 screenPivot() const;
    // Pixels per local unit on each axis (canvas scale times the local scales).
    Vector2 screenScale() const;
    // The root canvas this object is laid out in (nullptr when none).
    Canvas* rootCanvas() const;

    // Layout of one object in its parent's frame: its local rectangle and
    // the mapping of its local units to the parent's units.
    void LayoutIn(const UiRect& parentRect, UiRect& localRect, UiAffine& toParent) const;
};

// Layout of any object below a canvas: its local rectangle and the mapping of
// that rectangle's units to screen pixels. Returns false when the object is
// not below a canvas.
struct UiFrame {
    UiRect local;
    UiAffine toScreen;
    Canvas* canvas = nullptr;
    UiRect screen() const { return toScreen.Apply(local); }
};
bool ComputeUiFrame(const GameObject& object, UiFrame& out);

}  // namespace engine
