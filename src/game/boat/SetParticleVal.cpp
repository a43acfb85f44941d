/*
 * Sets the rate again on every activation; without a ParticleSystem it does nothing.
 */
#include "game/boat/SetParticleVal.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void SetParticleVal::OnActivate() {
    ThisPrcticle = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* p = ThisPrcticle.get()) p->emissionRate = kEmissionRate;
}

}  // namespace game
