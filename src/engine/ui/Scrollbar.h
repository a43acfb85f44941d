#pragma once
// A scrollbar widget: its handle size (0..1) and value (0..1), both clamped.
#include "engine/core/Component.h"

namespace engine {

class Scrollbar : public Component {
public:
    float size() const { return size_; }
    void SetSize(float s);
    float value() const { return value_; }
    void SetValue(float v);

private:
    float size_ = 0.2f;
    float value_ = 0.f;
};

}  // namespace engine
