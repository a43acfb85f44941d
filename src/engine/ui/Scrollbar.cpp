/*
 * Converts between a pointer position, a 0..1 value and the handle's anchors. Pointer input goes
 * through SetFromPointer into SetValue, which redraws before notifying, so listeners see the
 * handle in its new place. SetSize redraws but notifies nobody.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    // An unchanged value ends here, so a listener that sets the same value again does not loop.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetFromPointer(Vector2 p) {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->screenRect();
    const bool horizontal =
        direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    const float free = length * (1.f - size_);  // travel of the handle's centre
    // A handle that fills the bar, or a bar without length, has no travel to divide by; the value
    // stays.
    if (free <= 0.f) return;
    const float along = horizontal ? p.x - r.x : p.y - r.y;
    // Centres the handle on the pointer: length 200 and size 0.2 leave 160 of travel, so 100 along
    // gives (100 - 20) / 160 = 0.5.
    float t = (along - length * size_ * 0.5f) / free;
    if (direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom) t = 1.f - t;
    SetValue(t);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const bool horizontal =
        direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
    const bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float start = (reversed ? 1.f - value_ : value_) * (1.f - size_);
    h->anchorMin[axis] = start;
    h->anchorMax[axis] = start + size_;
}

}  // namespace engine
