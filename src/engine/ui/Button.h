#pragma once
// A push button: a click (pointer up over the button after a pointer down on
// it) calls its listeners in the order added, when the button is interactable.
#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void AddListener(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }
    // Skipped once `guard` has been destroyed.
    void AddListener(const Object* guard, std::function<void()> listener) {
        onClick.AddListener(guard, std::move(listener));
    }

    void OnPointerClick(const PointerEventData& e) override;
    // Clicks the button from code, as the pointer would (nothing when not interactable).
    void Press();
};

}  // namespace engine
