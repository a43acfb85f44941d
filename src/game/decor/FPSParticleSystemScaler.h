#pragma once
// Carries a particle scale for the effects on its object; when first active
// it remembers the scale it started with.
#include "engine/core/Component.h"

namespace game {

class FPSParticleSystemScaler : public engine::Component {
public:
    float particlesScale = 1.f;
    float oldScale = 0.f;

    void OnFirstActive() override;
};

}  // namespace game
