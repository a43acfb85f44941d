#pragma once
// The common part of buttons, sliders, scrollbars and input fields: whether
// the player can use it, and its look state for the renderer (normal,
// highlighted under the pointer, pressed, disabled). A widget that is not
// interactable still catches the pointer over its graphic but does nothing.
// The event system selects the widget that the pointer goes down on and
// deselects the previous one.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    SelectionState state() const;
    bool selected() const { return selected_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnDeactivate() override;

    // Called by the event system.
    virtual void OnSelect() { selected_ = true; }
    virtual void OnDeselect() { selected_ = false; }

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine
