#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::OnCreate() { EventSystem::AttachToWorld(); }

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float rw = w / std::max(referenceResolution.x, 1.f);
    const float rh = h / std::max(referenceResolution.y, 1.f);
    switch (scaleMode) {
        case CanvasScaleMode::Expand: return std::min(rw, rh);
        case CanvasScaleMode::Shrink: return std::max(rw, rh);
        case CanvasScaleMode::MatchWidthOrHeight: {
            const float m = Mathf::Clamp01(matchWidthOrHeight);
            return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m));
        }
        case CanvasScaleMode::ConstantPixelSize: return scaleFactor > 0.f ? scaleFactor : 1.f;
    }
    return 1.f;
}

float Canvas::scale() const { return ScaleFor(Device::screenWidth(), Device::screenHeight()); }

bool Canvas::isRootCanvas() const {
    if (!gameObject()) return true;
    for (const Transform* t = gameObject()->transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::size() const {
    const float s = scale();
    return {static_cast<float>(Device::screenWidth()) / s, static_cast<float>(Device::screenHeight()) / s};
}

void Canvas::RootFrame(UiRect& local, UiAffine& toScreen) const {
    const float s = scale();
    local = {0.f, 0.f, static_cast<float>(Device::screenWidth()) / s, static_cast<float>(Device::screenHeight()) / s};
    toScreen = {{s, s}, {0.f, 0.f}};
}

const std::vector<UiElement>& Canvas::Layout() {
    elements_.clear();
    if (!gameObject()) return elements_;
    UiRect local;
    UiAffine toScreen;
    RootFrame(local, toScreen);
    elements_.push_back({gameObject(), toScreen.Apply(local), toScreen, 0});
    LayoutChildren(*gameObject(), local, toScreen, 1);
    return elements_;
}

void Canvas::LayoutChildren(GameObject& g, const UiRect& parentLocal, const UiAffine& parentToScreen, int depth) {
    for (Transform* ct : g.transform().children()) {
        GameObject* c = ct->gameObject();
        if (!c->activeSelf() || c->destroyRequested()) continue;
        UiRect local = parentLocal;
        UiAffine toScreen = parentToScreen;
        if (const auto* rt = c->GetComponent<RectTransform>()) {
            UiAffine toParent;
            rt->LayoutIn(parentLocal, local, toParent);
            toScreen = parentToScreen.Then(toParent);
        }
        elements_.push_back({c, toScreen.Apply(local), toScreen, depth});
        LayoutChildren(*c, local, toScreen, depth + 1);
    }
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

}  // namespace engine
