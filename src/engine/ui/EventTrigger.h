#pragma once
// Pointer listeners set up from code on any UI object: each entry calls a
// function for one kind of pointer event. Like any handler, it catches every
// kind of pointer event for its object, so the events do not reach parents.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class PointerEventType {
    PointerDown,
    PointerUp,
    PointerClick,
    PointerEnter,
    PointerExit,
    BeginDrag,
    Drag,
    EndDrag
};

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    struct Entry {
        PointerEventType type;
        Callback callback;
    };

    // Entries run in the order added.
    void AddListener(PointerEventType type, Callback callback) { entries.push_back({type, std::move(callback)}); }
    std::vector<Entry> entries;

    void OnPointerDown(const PointerEventData& e) override { Fire(PointerEventType::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Fire(PointerEventType::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Fire(PointerEventType::PointerClick, e); }
    void OnPointerEnter(const PointerEventData& e) override { Fire(PointerEventType::PointerEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { Fire(PointerEventType::PointerExit, e); }
    void OnBeginDrag(const PointerEventData& e) override { Fire(PointerEventType::BeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { Fire(PointerEventType::Drag, e); }
    void OnEndDrag(const PointerEventData& e) override { Fire(PointerEventType::EndDrag, e); }

private:
    void Fire(PointerEventType type, const PointerEventData& e) {
        const auto copy = entries;
        for (const Entry& entry : copy)
            if (entry.type == type && entry.callback) entry.callback(e);
    }
};

}  // namespace engine
