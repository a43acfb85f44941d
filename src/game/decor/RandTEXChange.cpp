/*
 * Draws 0 or 1 on first activation and puts the matching material in slot 0; without a renderer or
 * a slot, only the draw is kept.
 */
#include "game/decor/RandTEXChange.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

void RandTEXChange::OnFirstActive() {
    Counter = Random::Range(0, 2);
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r || r->materials().empty()) return;
    r->materials()[0] = Counter == 0 ? Mat1Text : Mat2Text;
}

}  // namespace game
