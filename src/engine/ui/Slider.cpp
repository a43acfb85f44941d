/*
 * Keeps one value within a range and mirrors it in the fill and handle anchors. Pointer input
 * becomes a 0..1 fraction, then a value, and ends in Set like the calls from code. Set constrains
 * first and compares afterwards, so input that lands on the current value causes no redraw or
 * event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::Constrain(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// A maximum below the minimum is raised to it. The current value is constrained again, and
// listeners hear it if it moves: 0 becomes 2 in the range 2..5.
void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = std::max(minValue, maxValue);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }
// Clamping t pins a drag beyond the bar to its end. In the range 10..20, 0.25 gives 12.5, or 13
// with whole numbers.
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t))); }

void Slider::SetFromPointer(Vector2 p) {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->screenRect();
    float t = 0.f;
    // Reversed directions measure from the far edge: in a bar from 100 to 300, a pointer at 150
    // gives 0.25 left to right and 0.75 right to left.
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = r.width > 0 ? (p.x - r.x) / r.width : 0.f;
            break;
        case SliderDirection::RightToLeft:
            t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0.f;
            break;
        case SliderDirection::BottomToTop:
            t = r.height > 0 ? (p.y - r.y) / r.height : 0.f;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0.f;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin[axis] = reversed ? 1.f - t : 0.f;
        f->anchorMax[axis] = reversed ? 1.f : t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1.f - t : t;
}

}  // namespace engine
