/*
 * Moves the rig through fixed poses by chained delayed calls: each step schedules the next, and
 * SetPos3 ends the chain.
 */
#include "game/legacy/StartCamAnimationz.h"

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

StartCamAnimationz::StartCamAnimationz() {
    Bind("SetPos2", &StartCamAnimationz::SetPos2);
    Bind("SetPos3", &StartCamAnimationz::SetPos3);
}

void StartCamAnimationz::OnFirstActive() { Invoke("SetPos2", 1.5f); }

void StartCamAnimationz::MoveTo(const Ref<GameObject>& pose) {
    // An unset pose leaves the rig in place, but the caller still schedules the next step.
    if (pose) transform()->SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

void StartCamAnimationz::SetPos1() {
    MoveTo(POS1);
    Invoke("SetPos2", 1.5f);
}

void StartCamAnimationz::SetPos2() {
    MoveTo(POS2);
    Invoke("SetPos3", 1.5f);
}

void StartCamAnimationz::SetPos3() { MoveTo(POS3); }

}  // namespace game
