#pragma once
// Delivers pointer events to the UI. Each frame (at the start of World::Frame,
// once attached) it reads Input's pointers (the mouse and every finger), hit-
// tests the active canvases and sends enter / exit, down, drag, up and click
// events; it also passes typed text to the focused input field.
//
// Hit testing: canvases from the top (sortOrder, then hierarchy order), and
// inside a canvas from the last drawn object back; the first object with a
// hit-testable graphic (Graphic.h) whose rectangle holds the point is hit.
// An event goes to the hit object, or to its nearest parent that has a
// handler of that kind; every such handler on that object is called. A
// widget that is not interactable still catches the hit but ignores it.
//
// A click goes to the object that got the pointer down when the pointer
// comes up over the same click handler. A drag starts once the pointer has
// moved dragThreshold pixels from where it went down (at once for handlers
// that do not use the threshold); when the drag goes to another object than
// the press, the press is cancelled (pointer up, no click).
//
// Dependencies: the UI reads Input (engine/input); Input knows nothing of the UI.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

// Pointers driven from code (UiPointer) rather than Input: -2 for clicks,
// -3 and below for held presses.
inline constexpr int kScriptPointerId = -2;

// One object under a screen point, for the pointer events.
struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UiRect screenRect;
};

class EventSystem {
public:
    static EventSystem& Get();

    float dragThreshold = 10.f;  // pixels

    // Every hit-testable object under the point, topmost first.
    std::vector<UiHit> RaycastAll(Vector2 screenPoint);
    // The topmost one (nullptr when none).
    GameObject* Raycast(Vector2 screenPoint);

    // One frame of pointer handling from Input's state.
    void Update();
    // Handles one pointer's state for this frame (Update calls it for each pointer).
    void ProcessPointer(const PointerState& pointer);

    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);
    // Whether the pointer is over a UI object (hover or press).
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // Forgets pointers and the selection.
    void Reset();

    // Runs `call` on every enabled handler of kind H on `object`; returns whether there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call);
    // The nearest object from `object` up its parents with a handler of kind H.
    template <class H>
    static GameObject* FindHandlerObject(GameObject* object);
    // Execute on FindHandlerObject; returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
        GameObject* target = FindHandlerObject<H>(object);
        if (target) Execute<H>(target, call);
        return target;
    }

    // Processes pointers at the start of every frame (Canvas does this when created).
    static void AttachToWorld();
    static void DetachFromWorld();

private:
    EventSystem() = default;
    struct PointerRecord {
        std::vector<Ref<GameObject>> hovered;  // hit object and its parents
        Ref<GameObject> press, click, drag;
        Vector2 pressPosition{0.f};
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool seen = false;
    };
    void UpdateHover(PointerRecord& r, GameObject* hit, PointerEventData& e);
    void Press(PointerRecord& r, GameObject* hit, PointerEventData& e);
    void Move(PointerRecord& r, PointerEventData& e);
    void Release(PointerRecord& r, GameObject* hit, PointerEventData& e);
    void Fill(const PointerRecord& r, PointerEventData& e) const;

    // Canvases laid out once for the hit tests of one Update; laid out again
    // after any event was delivered (a handler may have changed the UI).
    const std::vector<Canvas*>& Canvases();

    std::map<int, PointerRecord> pointers_;
    Ref<GameObject> selected_;
    bool caching_ = false;
    bool cacheValid_ = false;
    unsigned long cacheStamp_ = 0;
    std::vector<Canvas*> canvases_;
    static inline unsigned long dispatches_ = 0;
};

template <class H, class F>
bool EventSystem::Execute(GameObject* object, F&& call) {
    if (!object) return false;
    std::vector<H*> handlers;
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled() && !c->destroyRequested())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    if (!handlers.empty()) ++dispatches_;
    for (H* h : handlers) call(*h);
    return !handlers.empty();
}

template <class H>
GameObject* EventSystem::FindHandlerObject(GameObject* object) {
    for (GameObject* g = object; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        for (const auto& c : g->components())
            if (c->isActiveAndEnabled() && !c->destroyRequested() && dynamic_cast<H*>(c.get())) return g;
    return nullptr;
}

}  // namespace engine
