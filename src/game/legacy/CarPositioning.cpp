/*
 * Counts position volumes as a racer enters them and shows its label canvas after a delay.
 */
#include "game/legacy/CarPositioning.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

using namespace engine;

CarPositioning::CarPositioning() { Bind("CanvasShoww", &CarPositioning::CanvasShoww); }

void CarPositioning::OnFirstActive() { Invoke("CanvasShoww", 22.f); }

void CarPositioning::CanvasShoww() {
    SetActive(PosCanvas, true);
}

void CarPositioning::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("poscheck")) return;
    // Only the last volume is remembered: entering A, A, B counts 2, while A, B, A counts 3.
    if (lastVolume_ == other->gameObject()) return;
    lastVolume_ = other->gameObject();
    ++i;
}

}  // namespace game
