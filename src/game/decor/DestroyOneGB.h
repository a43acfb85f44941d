#pragma once
// Marks decor that the weakest devices go without: on a device of class 1
// ("LowerDvc" 1) its object is destroyed when first active.
#include "engine/core/Component.h"

namespace game {

class DestroyOneGB : public engine::Component {
public:
    void OnFirstActive() override;
};

}  // namespace game
