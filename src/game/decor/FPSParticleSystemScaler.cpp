/*
 * Copies the starting particle scale into a second field on first activation.
 */
#include "game/decor/FPSParticleSystemScaler.h"

namespace game {

void FPSParticleSystemScaler::OnFirstActive() { oldScale = particlesScale; }

}  // namespace game
