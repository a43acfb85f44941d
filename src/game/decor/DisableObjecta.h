#pragma once
// Hides its own object 2.5 s after the object became active: every frame
// while active it schedules "DisableObjects" 2.5 s ahead (one call a frame),
// and the first of those hides it.
#include "engine/core/Component.h"

namespace game {

class DisableObjecta : public engine::Component {
public:
    DisableObjecta();

    static constexpr float kDelay = 2.5f;

    void DisableObjects();
    void OnFrame() override;
};

}  // namespace game
