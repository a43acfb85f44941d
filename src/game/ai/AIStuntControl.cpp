/*
 * Steadies an AI boat through a jump and releases it later. OnTriggerExit sets InAirBool,
 * OnPhysicsStep levels the boat while that flag is set, and the delayed DelayBoolFalses clears it.
 * The splash runs apart from this, from AiWaterPartciles to DelayActive.
 */
#include "game/ai/AIStuntControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

AIStuntControl::AIStuntControl() {
    // Invoke finds its target by these names, so each string must match the one passed to Invoke
    // below.
    Bind("DelayActive", &AIStuntControl::DelayActive);
    Bind("DelayBoolFalses", &AIStuntControl::DelayBoolFalses);
}

void AIStuntControl::OnFirstActive() {
    if (!AIBoatRig) AIBoatRig = GetComponent<Rigidbody>();
    if (!AiBoatObj) AiBoatObj = gameObject();
    if (!AIBoatRig) Log::Warning("AIStuntControl: no body on {}", objectName());
}

void AIStuntControl::AiWaterPartciles() {
    if (PrefStore::GetInt(keys::LowerDvc) == 1) {
        if (WaterSplashEffect) World::Get().Destroy(WaterSplashEffect.get());
        return;
    }
    Invoke("DelayActive", kSplashDelay);
}

void AIStuntControl::DelayActive() {
    if (WaterSplashEffect) WaterSplashEffect->SetActive(true);
}

void AIStuntControl::OnTriggerExit(Collider* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (!g->CompareTag("inAir") && !g->CompareTag("inAirShort")) return;
    // With rotation frozen, the physics no longer turns the hull, and the levelling in
    // OnPhysicsStep alone sets its attitude.
    if (AIBoatRig) {
        AIBoatRig->drag = kAirDrag;
        AIBoatRig->constraints = FreezeRotation;
    }
    InAirBool = true;
}

void AIStuntControl::OnPhysicsStep() {
    if (!InAirBool) return;
    if (AiBoatObj) {
        const Vector3 e = AiBoatObj->transform().eulerAngles();
        const Quaternion level = Quat::Euler(0.f, e.y, e.z);
        // The turn slows as it nears level: with a step of 0.02 s the factor is 0.04, or 4% of the
        // remaining angle.
        transform()->SetRotation(Quat::Slerp(transform()->localRotation(), level, 2.f * Time::deltaTime()));
    }
    Invoke("DelayBoolFalses", kReleaseDelay);
}

void AIStuntControl::DelayBoolFalses() {
    if (AIBoatRig) {
        AIBoatRig->drag = kGroundDrag;
        AIBoatRig->constraints = ConstraintsNone;
    }
    InAirBool = false;
}

}  // namespace game
