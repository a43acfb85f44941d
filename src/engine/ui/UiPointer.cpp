/*
 * Drives the event system with made-up pointer states. Object-based calls first go through Check,
 * which turns an object into a screen point and confirms that a raycast there reaches it; ClickAt
 * skips this and takes any point. A click is one state holding both press and release, while a
 * held press is spread over PressObject and a later Release, linked by the position stored in
 * Held().
 */
#include "engine/ui/UiPointer.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Serves only to choose the failure message: it tells an object that cannot catch the pointer from
// one that is blocked or missed.
bool HasHitTestableGraphicBelow(GameObject& g) {
    bool found = false;
    g.Visit(false, [&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->IsHitTestable()) found = true;
        return !found;
    });
    return found;
}

// Keeps overwriting on the way up, so the result is the topmost switched-off object: with both a
// panel and its parent off, the parent is reported. Null when all are on.
GameObject* FirstInactive(GameObject* g) {
    GameObject* inactive = nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) inactive = t->gameObject();
    return inactive;
}

// Checks everything but the final dispatch; gives the centre and the hit.
bool Check(GameObject* object, std::string& reason, Vector2& centre, GameObject*& hit) {
    // Cleared first, so that a failure before the raycast reports no hit; centre is set only once
    // the object is known to have an area.
    hit = nullptr;
    if (!object) {
        reason = "no such object";
        return false;
    }
    const std::string path = UiPointer::PathOf(object);
    if (!object->activeInHierarchy()) {
        GameObject* off = FirstInactive(object);
        reason = off && off != object ? fmt::format("{} is inactive ({} is switched off)", path, UiPointer::PathOf(off))
                                      : fmt::format("{} is inactive", path);
        return false;
    }
    UiFrame frame;
    if (!ComputeUiFrame(*object, frame)) {
        reason = fmt::format("{} is not on a canvas", path);
        return false;
    }
    const UiRect r = frame.screen();
    if (r.width <= 0.f || r.height <= 0.f) {
        reason = fmt::format("{} has no area on screen", path);
        return false;
    }
    centre = r.center();
    // Only the centre counts: an object partly off screen passes while its centre is inside or
    // exactly on the edge.
    if (centre.x < 0.f || centre.y < 0.f || centre.x > static_cast<float>(Device::screenWidth()) ||
        centre.y > static_cast<float>(Device::screenHeight())) {
        reason = fmt::format("{} lies off screen (centre {:.0f}, {:.0f})", path, centre.x, centre.y);
        return false;
    }
    hit = EventSystem::Get().Raycast(centre);
    // A hit on a descendant counts too, such as a label lying on its button.
    const bool inside = hit && hit->transform().IsChildOf(&object->transform());
    if (!inside) {
        if (!HasHitTestableGraphicBelow(*object))
            reason = fmt::format("{} is not hit-testable (no raycast target on it)", path);
        else if (hit)
            reason = fmt::format("{} is covered by {} at ({:.0f}, {:.0f})", path, UiPointer::PathOf(hit), centre.x,
                                 centre.y);
        else
            reason = fmt::format("{} is not hit-testable at its centre ({:.0f}, {:.0f})", path, centre.x, centre.y);
        return false;
    }
    // A hit without a click handler still passes; only a handler that is a non-interactable
    // Selectable fails.
    GameObject* handler = EventSystem::FindHandlerObject<PointerClickHandler>(hit);
    if (handler)
        if (auto* s = handler->GetComponent<Selectable>(); s && !s->IsInteractable()) {
            reason = fmt::format("{} is not interactable", UiPointer::PathOf(handler));
            return false;
        }
    return true;
}

}  // namespace

std::string UiPointer::PathOf(const GameObject* object) {
    if (!object) return "(none)";
    std::string path = object->name;
    for (const Transform* t = object->transform().parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

ClickResult UiPointer::ClickAt(float x, float y) {
    ClickResult result;
    const Vector2 p(x, y);
    EventSystem& es = EventSystem::Get();
    // Hit and handler are looked up before the dispatch, since the handlers it runs may change
    // what lies at this point.
    result.hit = es.Raycast(p);
    result.handler = EventSystem::FindHandlerObject<PointerClickHandler>(result.hit);
    PointerState s;
    s.id = kScriptPointerId;
    s.position = p;
    s.down = false;
    s.pressedThisFrame = true;
    s.releasedThisFrame = true;
    es.ProcessPointer(s);
    // Success means that something was hit, even if no handler was found. The pointer state is
    // processed either way.
    result.ok = result.hit != nullptr;
    if (!result.ok) result.reason = fmt::format("nothing to click at ({:.0f}, {:.0f})", x, y);
    return result;
}

bool UiPointer::CanClick(GameObject* object, std::string& reason) {
    Vector2 centre;
    GameObject* hit = nullptr;
    return Check(object, reason, centre, hit);
}

namespace {
// Maps each held pointer id to the position where it went down. An entry lasts from PressObject
// until Release.
std::map<int, Vector2>& Held() {
    static std::map<int, Vector2> held;
    return held;
}
}  // namespace

ClickResult UiPointer::PressObject(GameObject* object, int pointerId) {
    ClickResult result;
    Vector2 centre;
    // Keeps kScriptPointerId itself for ClickAt, so a click cannot be mistaken for a held press.
    if (pointerId > kScriptPointerId - 1) {
        result.reason = "scripted presses use pointer ids -3 and below";
        return result;
    }
    if (!Check(object, result.reason, centre, result.hit)) return result;
    // Lifts an earlier press under the same id, so that each press gets its release. Coming after
    // Check, it leaves the old press held when the new one is refused.
    Release(pointerId);
    result.handler = EventSystem::FindHandlerObject<PointerDownHandler>(result.hit);
    PointerState s;
    s.id = pointerId;
    s.position = centre;
    s.down = true;
    s.pressedThisFrame = true;
    EventSystem::Get().ProcessPointer(s);
    Held()[pointerId] = centre;
    result.ok = true;
    return result;
}

void UiPointer::Release(int pointerId) {
    auto it = Held().find(pointerId);
    // Releasing an id that is not held does nothing.
    if (it == Held().end()) return;
    PointerState s;
    s.id = pointerId;
    s.position = it->second;
    s.down = false;
    s.releasedThisFrame = true;
    // Erased before the dispatch, so handlers run by the release already see the id as free and a
    // nested Release does not send a second one.
    Held().erase(it);
    EventSystem::Get().ProcessPointer(s);
}

bool UiPointer::IsHeld(int pointerId) { return Held().count(pointerId) != 0; }

ClickResult UiPointer::ClickObject(GameObject* object) {
    ClickResult result;
    Vector2 centre;
    if (!Check(object, result.reason, centre, result.hit)) return result;
    // ClickAt casts again at the same centre and fills in a fresh result, including the handler.
    return ClickAt(centre);
}

}  // namespace engine
