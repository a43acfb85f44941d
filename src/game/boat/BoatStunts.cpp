/*
 * Looks for each stunt component on the boat object itself and clears those it finds. The checks
 * are independent, so one call can clear several, and a null boat is ignored.
 */
#include "game/boat/BoatStunts.h"

#include "engine/core/GameObject.h"
#include "game/boat/PLayerCol.h"
#include "game/boat/SplineRampInfinity.h"
#include "game/boat/SplineRampJetski.h"

namespace game {

void BoatStunts::ClearForRespawn(engine::GameObject* boat) {
    if (!boat) return;
    if (auto* c = boat->GetComponent<PLayerCol>()) c->ClearForRespawn();
    if (auto* c = boat->GetComponent<SplineRampInfinity>()) c->ClearForRespawn();
    if (auto* c = boat->GetComponent<SplineRampJetski>()) c->ClearForRespawn();
}

}  // namespace game
