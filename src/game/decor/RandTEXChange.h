#pragma once
// Picks one of two looks for its object when first active: material slot 0
// becomes Mat1Text or Mat2Text at random.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class RandTEXChange : public engine::Component {
public:
    engine::Material Mat1Text;
    engine::Material Mat2Text;
    int Counter = 0;  // the pick: 0 Mat1Text, 1 Mat2Text

    void OnFirstActive() override;
};

}  // namespace game
