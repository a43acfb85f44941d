/*
 * Keeps pointer and selection flags separately and ranks them on request, so disabling a widget
 * hides its other states without erasing them.
 */
#include "engine/ui/Selectable.h"

namespace engine {

SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
// Clears without asking IsInteractable, so a widget disabled during a press does not stay pressed.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }
void Selectable::OnDeactivate() { hovered_ = pressed_ = false; }

}  // namespace engine
