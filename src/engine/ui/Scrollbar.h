#pragma once
// A scrollbar widget: its handle size (0..1) and value (0..1), both clamped.
// Loading bars use the size as their fill. Dragging along the bar moves the
// value; listeners hear every change of value. When set, handleRect is
// re-anchored to show size and value.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public DragHandler {
public:
    UiEvent<float> onValueChanged;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    Ref<RectTransform> handleRect;

    float size() const { return size_; }
    void SetSize(float s);
    float value() const { return value_; }
    void SetValue(float v);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    void SetFromPointer(Vector2 screenPosition);
    void UpdateVisuals();

    float size_ = 0.2f;
    float value_ = 0.f;
};

}  // namespace engine
