/*
 * Computes UI layout afresh on every query, so a changed anchor or scale shows in the next call.
 * ComputeUiFrame climbs to the outermost canvas, takes its root frame, then runs LayoutIn down the
 * chain, feeding each local rectangle in as the next parent. The screen queries read that frame
 * and return a neutral value when there is no canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Re-sorts the corners because a negative scale swaps them: x 0, width 4 under scale -1, offset 10
// maps to 10 and 6, giving x 6, width 4.
UiRect UiAffine::Apply(const UiRect& r) const {
    const Vector2 a = Apply(r.min()), b = Apply(r.max());
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

RectTransform* RectTransform::Of(GameObject* g) {
    if (!g) return nullptr;
    if (auto* rt = g->GetComponent<RectTransform>()) return rt;
    return g->AddComponent<RectTransform>();
}

// Leaves the pivot alone: with no size delta it does not move the rectangle, only the point that
// scaling works about.
void RectTransform::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    anchoredPosition = {0.f, 0.f};
    sizeDelta = {0.f, 0.f};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

// Per axis, a parent of width 200 at x 0 with anchors 0.25..0.75, sizeDelta 20 and pivot 0.5 gives
// a span of 50..150, width 120, pivot at 100 and local x -60.
void RectTransform::LayoutIn(const UiRect& p, UiRect& local, UiAffine& toParent) const {
    const float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
    const float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    const Vector2 pivotPos{ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x,
                           ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y};
    local = {-pivot.x * w, -pivot.y * h, w, h};
    // The scale goes only into toParent, so the local rectangle stays unscaled while children
    // inherit the scale through the mapping.
    const Vector3& s = gameObject() ? gameObject()->transform().localScale() : Vec3::one;
    toParent = {{s.x, s.y}, pivotPos};
}

UiRect RectTransform::rect() const {
    UiFrame f;
    if (gameObject() && ComputeUiFrame(*gameObject(), f)) return f.local;
    // Not below a canvas: laid out in an empty parent.
    UiRect local;
    UiAffine unused;
    LayoutIn(UiRect{}, local, unused);
    return local;
}

UiRect RectTransform::screenRect() const {
    UiFrame f;
    return gameObject() && ComputeUiFrame(*gameObject(), f) ? f.screen() : UiRect{};
}

Vector2 RectTransform::screenPivot() const {
    UiFrame f;
    return gameObject() && ComputeUiFrame(*gameObject(), f) ? f.toScreen.offset : Vector2(0.f);
}

Vector2 RectTransform::screenScale() const {
    UiFrame f;
    return gameObject() && ComputeUiFrame(*gameObject(), f) ? f.toScreen.scale : Vector2(1.f);
}

Canvas* RectTransform::rootCanvas() const {
    UiFrame f;
    return gameObject() && ComputeUiFrame(*gameObject(), f) ? f.canvas : nullptr;
}

bool ComputeUiFrame(const GameObject& object, UiFrame& out) {
    // Walk up to the outermost canvas, then lay out back down.
    std::vector<const GameObject*> chain;
    const GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    // Does not stop at the first canvas: later finds overwrite earlier ones, so a nested canvas is
    // laid out like any other object.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        chain.push_back(g);
        if (auto* c = g->GetComponent<Canvas>()) {
            root = g;
            canvas = c;
        }
    }
    if (!canvas) return false;
    while (chain.back() != root) chain.pop_back();
    out.canvas = canvas;
    canvas->RootFrame(out.local, out.toScreen);
    // Starts just below the root, whose frame is already set. If the object is the root itself,
    // the loop does not run.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const auto* rt = chain[i]->GetComponent<RectTransform>();
        if (!rt) continue;  // fills the parent
        UiRect local;
        UiAffine toParent;
        rt->LayoutIn(out.local, local, toParent);
        out.local = local;
        out.toScreen = out.toScreen.Then(toParent);
    }
    return true;
}

}  // namespace engine
