#pragma once
// Holds the caption of a result-panel button: its own object's text, taken
// when the button shows. Nothing else reads or writes it.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class CheckCompleteBtns : public engine::Component {
public:
    engine::Ref<engine::Text> BtnText;

    void OnActivate() override { BtnText = GetComponent<engine::Text>(); }
};

}  // namespace game
