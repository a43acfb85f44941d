#include "engine/ui/Scrollbar.h"

#include "engine/core/Math.h"

namespace engine {

void Scrollbar::SetSize(float s) { size_ = Mathf::Clamp01(s); }
void Scrollbar::SetValue(float v) { value_ = Mathf::Clamp01(v); }

}  // namespace engine
