#pragma once
// A slider: a value between minValue and maxValue (rounded when
// wholeNumbers), set by pressing or dragging along the slider's rectangle,
// or from code. Listeners hear every change of value. When set, fillRect and
// handleRect are re-anchored to show the value (fill from the start edge up
// to the value, handle at the value).
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v);  // clamps, rounds, notifies on change
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    // 0..1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screenPosition);
    void UpdateVisuals();

    float value_ = 0.f, min_ = 0.f, max_ = 1.f;
    bool whole_ = false;
};

}  // namespace engine
