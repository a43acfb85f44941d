#pragma once
// Fixes a particle effect's emission at 20 particles per second when it
// becomes active.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class SetParticleVal : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ThisPrcticle;
    static constexpr float kEmissionRate = 20.f;

    void OnActivate() override;
};

}  // namespace game
