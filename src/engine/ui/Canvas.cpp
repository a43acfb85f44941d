/*
 * Finds the root canvases to show and flattens a canvas's object tree into a list of screen
 * rectangles, parents before their children. The scale sets the root frame in canvas units, and
 * child frames are derived from it on the way down. Canvases enter a shared list on activation and
 * leave it on deactivation or destruction; their order is worked out anew at each request.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Canvases that are active and enabled, in no particular order.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}

// Position in the hierarchy: scene (persistent first), root index, sibling indices.
std::vector<int> HierarchyKey(const GameObject& g) {
    std::vector<int> key;
    // Gathered from the object up to its root, whose 0 only holds the place for the root index.
    for (const Transform* t = &g.transform(); t; t = t->parent()) key.push_back(t->parent() ? t->GetSiblingIndex() : 0);
    const auto scenes = World::Get().loadedScenes();
    int sceneIndex = 0, rootIndex = 0;
    const Transform* top = &g.transform();
    while (top->parent()) top = top->parent();
    const GameObject* root = top->gameObject();
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& roots = scenes[i]->roots();
        for (size_t r = 0; r < roots.size(); ++r)
            if (roots[r] == root) {
                sceneIndex = static_cast<int>(i);
                rootIndex = static_cast<int>(r);
            }
    }
    // Child 2 of root 1 in scene 0 has {2, 1} here, then {2, 1, 0}, and is returned reversed as
    // {0, 1, 2}, so comparison starts at the scene.
    key.back() = rootIndex;
    key.push_back(sceneIndex);
    return {key.rbegin(), key.rend()};
}

Graphic* FirstGraphic(const GameObject& g) {
    for (const auto& c : g.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && !gr->destroyRequested()) return gr;
    return nullptr;
}
}  // namespace

Canvas::~Canvas() { std::erase(Live(), this); }

void Canvas::OnCreate() { EventSystem::AttachToWorld(); }

void Canvas::OnActivate() {
    // A second entry would make ActiveRootCanvases return the canvas twice.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Canvas::OnDeactivate() { std::erase(Live(), this); }

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    // The floors of 1 keep a zero-sized screen or reference from causing a division by zero here,
    // or a zero scale that size() would divide by.
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float rw = w / std::max(referenceResolution.x, 1.f);
    const float rh = h / std::max(referenceResolution.y, 1.f);
    switch (scaleMode) {
        case CanvasScaleMode::Expand:
            return std::min(rw, rh);
        case CanvasScaleMode::Shrink:
            return std::max(rw, rh);
        case CanvasScaleMode::MatchWidthOrHeight: {
            const float m = Mathf::Clamp01(matchWidthOrHeight);
            // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where
            // a plain average would give 1.25.
            return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m));
        }
        case CanvasScaleMode::ConstantPixelSize:
            return scaleFactor > 0.f ? scaleFactor : 1.f;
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
    // The returned list is this member, so the next call overwrites what an earlier caller still
    // refers to.
    elements_.clear();
    if (!gameObject()) return elements_;
    UiRect local;
    UiAffine toScreen;
    RootFrame(local, toScreen);
    // The canvas's own object spans the whole screen; a RectTransform on it isn't consulted.
    elements_.push_back({gameObject(), toScreen.Apply(local), toScreen, 0, FirstGraphic(*gameObject())});
    LayoutChildren(*gameObject(), local, toScreen, 1);
    return elements_;
}

void Canvas::LayoutChildren(GameObject& g, const UiRect& parentLocal, const UiAffine& parentToScreen, int depth) {
    for (Transform* ct : g.transform().children()) {
        GameObject* c = ct->gameObject();
        // activeSelf is enough below the root, as the descent never passes an inactive parent.
        if (!c->activeSelf() || c->destroyRequested()) continue;
        // A child without a RectTransform keeps its parent's frame, so its own children are laid
        // out as if directly under that parent.
        UiRect local = parentLocal;
        UiAffine toScreen = parentToScreen;
        if (const auto* rt = c->GetComponent<RectTransform>()) {
            UiAffine toParent;
            rt->LayoutIn(parentLocal, local, toParent);
            toScreen = parentToScreen.Then(toParent);
        }
        elements_.push_back({c, toScreen.Apply(local), toScreen, depth, FirstGraphic(*c)});
        LayoutChildren(*c, local, toScreen, depth + 1);
    }
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Live())
        if (c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas()) out.push_back(c);
    if (out.size() < 2) return out;
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    // Keys are built once per canvas before sorting, since each one searches the scenes' roots.
    for (Canvas* c : out) keyed.emplace_back(HierarchyKey(*c->gameObject()), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // The hierarchy only breaks ties between equal sortOrder values.
        if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
        return a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

}  // namespace engine
