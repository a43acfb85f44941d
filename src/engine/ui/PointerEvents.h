#pragma once
// Pointer events. Any component can receive them by deriving from one or
// more handler interfaces below; the event system (EventSystem.h) delivers
// each event to the topmost hit object, or to its nearest parent that has a
// handler of that kind (every handler of that kind on that object is called).
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;           // -1 the mouse, >= 0 a finger, -2 a scripted click
    Vector2 position{0.f};       // screen pixels, origin bottom-left, +Y up
    Vector2 delta{0.f};          // movement since the previous frame
    Vector2 pressPosition{0.f};  // where the pointer went down
    bool dragging = false;
    GameObject* hit = nullptr;           // topmost raycast target under the pointer
    GameObject* pointerPress = nullptr;  // object that received the pointer down
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Pointer up over the same object that got the pointer down.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
// Each frame the pointer moves while dragging. A drag starts once the pointer
// has moved the event system's drag threshold from where it went down, or at
// once for handlers whose UseDragThreshold() is false.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual bool UseDragThreshold() const { return true; }
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// The usual set in one: down, drag, up, enter and exit, each doing nothing
// unless overridden.
class PointerHandler : public PointerDownHandler,
                       public DragHandler,
                       public PointerUpHandler,
                       public PointerEnterHandler,
                       public PointerExitHandler {
public:
    void OnPointerDown(const PointerEventData&) override {}
    void OnDrag(const PointerEventData&) override {}
    void OnPointerUp(const PointerEventData&) override {}
    void OnPointerEnter(const PointerEventData&) override {}
    void OnPointerExit(const PointerEventData&) override {}
};

}  // namespace engine
