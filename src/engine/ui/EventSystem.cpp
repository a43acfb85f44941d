/*
 * Turns the pointers Input reports into handler calls on UI objects. Update hit-tests each
 * pointer, and ProcessPointer then runs hover, press, move and release in that order against a
 * record kept per pointer id; typed text goes to the selected input field last. Records carry the
 * press, click and drag targets from frame to frame, until a finger lifts or Input stops reporting
 * the pointer. Canvas layouts are shared between the hit tests of one Update and redone once a
 * handler has been dispatched. AttachToWorld must run before the world drives any of this.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

class EventWorldSystem : public WorldSystem {
public:
    void OnBeginFrame() override { EventSystem::Get().Update(); }
    void OnSceneUnloading(Scene&) override { EventSystem::Get().Reset(); }
};

// One static instance, because attaching and detaching identify the system by its address.
EventWorldSystem& System() {
    static EventWorldSystem system;
    return system;
}

// The layout records one graphic per object. If that one is disabled or not a raycast target,
// another graphic on the same object can still take the hit.
bool HitTestable(const UiElement& e) {
    if (e.graphic && e.graphic->IsHitTestable()) return true;
    if (!e.graphic) return false;
    // More than one graphic on the object: any of them will do.
    for (const auto& c : e.object->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && !gr->destroyRequested() && gr->IsHitTestable())
            return true;
    return false;
}

// The object followed by its parents up to the root, leaf first; empty for null.
std::vector<GameObject*> Chain(GameObject* leaf) {
    std::vector<GameObject*> out;
    for (GameObject* g = leaf; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        out.push_back(g);
    return out;
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

const std::vector<Canvas*>& EventSystem::Canvases() {
    // Execute bumps dispatches_ before it calls handlers. If the first finger's press reached a
    // handler, the stamp no longer matches and the second finger is tested against a fresh layout;
    // if nothing was dispatched, the layout is reused. Outside Update, caching_ is false and each
    // call lays out again.
    if (caching_ && cacheValid_ && cacheStamp_ == dispatches_) return canvases_;
    canvases_ = Canvas::ActiveRootCanvases();
    for (Canvas* c : canvases_) c->Layout();
    cacheValid_ = true;
    cacheStamp_ = dispatches_;
    return canvases_;
}

std::vector<UiHit> EventSystem::RaycastAll(Vector2 p) {
    std::vector<UiHit> out;
    const auto& canvases = Canvases();
    // Canvases and elements are both stored in drawing order, so walking them backwards gives the
    // topmost first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& elements = (*it)->lastLayout();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if (e->screenRect.Contains(p) && HitTestable(*e))
                out.push_back({e->object, e->graphic, *it, e->screenRect});
    }
    return out;
}

GameObject* EventSystem::Raycast(Vector2 p) {
    const auto& canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& elements = (*it)->lastLayout();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if (e->screenRect.Contains(p) && HitTestable(*e)) return e->object;
    }
    return nullptr;
}

void EventSystem::Update() {
    caching_ = true;
    cacheValid_ = false;
    // ProcessPointer sets seen again; records still unmarked after the loop belong to pointers
    // Input no longer reports.
    for (auto& [id, r] : pointers_) r.seen = false;
    for (const PointerState& p : Input::pointers()) ProcessPointer(p);
    // Pointers that went away (the mouse left the window): leave their objects.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen || it->first <= kScriptPointerId) {  // scripted pointers are not Input's
            ++it;
            continue;
        }
        PointerEventData e;
        e.pointerId = it->first;
        Fill(it->second, e);
        if (it->second.pressed) Execute<PointerUpHandler>(it->second.press.get(), [&](auto& h) { h.OnPointerUp(e); });
        // A null hit gives an empty chain, so everything still hovered gets its exit.
        UpdateHover(it->second, nullptr, e);
        it = pointers_.erase(it);
    }
    caching_ = false;

    // Runs after the pointers, so a field focused by this frame's press already receives this
    // frame's text, and one that just lost focus does not.
    if (auto* g = selected_.get())
        if (auto* field = g->GetComponent<InputField>(); field && field->isFocused()) {
            const int backspaces = Input::GetKeyDown(Key::Backspace) ? 1 : 0;
            const bool submit = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter);
            if (!Input::inputString().empty() || backspaces || submit)
                field->ProcessTyping(Input::inputString(), backspaces, submit);
        }
}

// Copies the record's state into the event. The event is a snapshot, so this is called again
// whenever the record changes before a dispatch.
void EventSystem::Fill(const PointerRecord& r, PointerEventData& e) const {
    e.pressPosition = r.pressPosition;
    e.dragging = r.dragging;
    e.pointerPress = r.press.get();
}

void EventSystem::ProcessPointer(const PointerState& s) {
    PointerRecord& r = pointers_[s.id];
    r.seen = true;
    PointerEventData e;
    e.pointerId = s.id;
    e.position = s.position;
    e.delta = s.delta;
    GameObject* hit = Raycast(s.position);
    e.hit = hit;
    Fill(r, e);

    // The mouse hovers whenever present; fingers (and scripted clicks) only while down.
    const bool hovers = s.id == kMousePointerId || s.down || s.pressedThisFrame;
    // Hover comes before press, so an object gets its enter before its down. A tap that begins and
    // ends within one frame still passes through both Press and Release below.
    if (hovers) UpdateHover(r, hit, e);
    if (s.pressedThisFrame) Press(r, hit, e);
    if (r.pressed) Move(r, e);
    if (s.releasedThisFrame) Release(r, hit, e);
    if (s.id != kMousePointerId && !s.down) {
        UpdateHover(r, nullptr, e);
        // This ends the lifetime of r, so nothing after it may use the record.
        pointers_.erase(s.id);
    }
}

// Compares the old and new parent chains. Moving from one button to its sibling in a panel sends
// exit to the first and enter to the second, and nothing to the panel, which is in both chains.
void EventSystem::UpdateHover(PointerRecord& r, GameObject* hit, PointerEventData& e) {
    std::vector<GameObject*> now = Chain(hit);
    std::vector<GameObject*> before;
    for (const auto& ref : r.hovered)
        if (GameObject* g = ref.get()) before.push_back(g);
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            Execute<PointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(e); });
    for (GameObject* g : now)
        if (std::find(before.begin(), before.end(), g) == before.end())
            Execute<PointerEnterHandler>(g, [&](auto& h) { h.OnPointerEnter(e); });
    r.hovered.assign(now.begin(), now.end());
}

void EventSystem::Press(PointerRecord& r, GameObject* hit, PointerEventData& e) {
    r.pressed = true;
    r.dragging = false;
    r.pressPosition = e.position;
    e.pressPosition = e.position;
    e.dragging = false;
    // Selection changes before the down event. A press on empty space, or on an object with no
    // enabled Selectable up its chain, clears the selection.
    SetSelected(FindHandlerObject<Selectable>(hit));
    GameObject* pressed = ExecuteHierarchy<PointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(e); });
    GameObject* click = FindHandlerObject<PointerClickHandler>(hit);
    // With no down handler, the click target stands in as the pressed object, so it is still
    // reported as pointerPress and can be cancelled by a drag.
    r.press = pressed ? pressed : click;
    r.click = click;
    r.eligibleForClick = click != nullptr;
    GameObject* drag = FindHandlerObject<DragHandler>(hit);
    r.drag = drag;
    bool immediate = false;
    // One handler that declines the threshold starts the drag at once for the whole object.
    Execute<DragHandler>(drag, [&](DragHandler& h) { immediate = immediate || !h.UseDragThreshold(); });
    if (drag && immediate) {
        r.dragging = true;
        Fill(r, e);
        Execute<BeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(e); });
    }
    Fill(r, e);
}

void EventSystem::Move(PointerRecord& r, PointerEventData& e) {
    GameObject* drag = r.drag.get();
    if (!drag) return;
    if (!r.dragging) {
        // With the threshold at 10, a press at (100, 100) moved to (106, 108) has travelled
        // exactly 10 and starts the drag.
        if (glm::length(e.position - r.pressPosition) < dragThreshold) return;
        r.dragging = true;
        Fill(r, e);
        Execute<BeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(e); });
        // For example, a button inside a draggable list: the list takes over and the button gets
        // its up without a click. When one object holds both roles, the press stays and a click
        // can still follow the drag.
        if (r.press.get() != drag) {
            Execute<PointerUpHandler>(r.press.get(), [&](auto& h) { h.OnPointerUp(e); });
            r.press = nullptr;
            r.eligibleForClick = false;
        }
        // The press may just have been cleared, and the drag event below must not report it.
        Fill(r, e);
    }
    if (e.delta != Vector2(0.f)) Execute<DragHandler>(drag, [&](auto& h) { h.OnDrag(e); });
}

// Sends up, then click, then end drag, and only then clears the record, so the events still carry
// the press and drag state.
void EventSystem::Release(PointerRecord& r, GameObject* hit, PointerEventData& e) {
    if (!r.pressed) return;
    Fill(r, e);
    GameObject* press = r.press.get();
    Execute<PointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(e); });
    GameObject* click = r.click.get();
    // Compares click handlers rather than hit objects: pressing a button's label and releasing on
    // its background still clicks.
    if (r.eligibleForClick && click && FindHandlerObject<PointerClickHandler>(hit) == click)
        Execute<PointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(e); });
    if (r.dragging) Execute<EndDragHandler>(r.drag.get(), [&](auto& h) { h.OnEndDrag(e); });
    r.pressed = r.dragging = r.eligibleForClick = false;
    r.press = r.click = r.drag = nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the callbacks, so code they run already sees the new selection.
    selected_ = object;
    if (old) Execute<Selectable>(old, [](Selectable& s) { s.OnDeselect(); });
    if (object) Execute<Selectable>(object, [](Selectable& s) { s.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    return it->second.pressed ||
           std::any_of(it->second.hovered.begin(), it->second.hovered.end(), [](const auto& g) { return g.get(); });
}

// Sends no exit, up or deselect events. The canvas list holds raw pointers, so it must be emptied
// when a scene unloads.
void EventSystem::Reset() {
    caching_ = cacheValid_ = false;
    canvases_.clear();
    pointers_.clear();
    selected_ = nullptr;
}

void EventSystem::AttachToWorld() {
    Input::AttachToWorld();  // input rolls first, then pointers are handled
    auto& systems = World::Get().systems();
    // Added only when absent, so creating several canvases does not process pointers several times
    // a frame.
    if (std::find(systems.begin(), systems.end(), &System()) == systems.end()) World::Get().AddSystem(&System());
}

void EventSystem::DetachFromWorld() { World::Get().RemoveSystem(&System()); }

}  // namespace engine
