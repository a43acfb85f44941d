/*
 * Carries a requested rider pose from the controls to the animator by way of the static counter.
 * The Play methods and the pedal listeners only write that number, and OnPhysicsStep passes it on.
 * Being static, it is one value for all instances, so a request made through one reaches every
 * other.
 */
#include "game/boat/BoatRacerAnimationController.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"

namespace game {

using namespace engine;

BoatRacerAnimationController::BoatRacerAnimationController() {
    Bind("Idle_Play", &BoatRacerAnimationController::Idle_Play);
}

void BoatRacerAnimationController::Idle_Play() { counter = 0; }
void BoatRacerAnimationController::AccelerateForward_Play() { counter = 1; }
void BoatRacerAnimationController::Left_Play() { counter = 2; }
void BoatRacerAnimationController::Right_Play() { counter = 3; }
void BoatRacerAnimationController::Brake_Play() { counter = 4; }

void BoatRacerAnimationController::OnFirstActive() {
    // References already set are kept; only empty ones are looked up.
    if (!anim) anim = GetComponent<Animator>();
    if (!anim) Log::Warning("BoatRacerAnimationController on {}: no animator", objectName());
    if (!RaceBtn) RaceBtn = GameObject::Find("WavoCanvas/Controller Buttons/Gas");
    if (!BrakeBtn) BrakeBtn = GameObject::Find("WavoCanvas/Controller Buttons/Brake");
    // The static value outlives any one instance, so a pose left from an earlier one must be
    // cleared.
    counter = 0;
    if (Animator* a = anim.get()) a->SetInteger(kParameter, 0);
    // The pedals are held buttons: a press is the click that asks for the pose.
    auto listen = [](GameObject* button, int state) {
        if (!button) return;
        auto* trigger = button->GetComponent<EventTrigger>();
        if (!trigger) trigger = button->AddComponent<EventTrigger>();
        // The listener captures only the state number and writes the static counter, so it holds
        // no pointer to this component.
        trigger->AddListener(PointerEventType::PointerDown, [state](const PointerEventData&) { counter = state; });
    };
    listen(RaceBtn.get(), 1);
    listen(BrakeBtn.get(), 4);
}

void BoatRacerAnimationController::OnPhysicsStep() {
    Animator* a = anim.get();
    if (counter == 0) {
        if (a) a->SetInteger(kParameter, 0);
    } else if (counter >= 1 && counter <= 4) {
        if (a) a->SetInteger(kParameter, counter);
        Invoke("Idle_Play", 2.5f);
    }
}

}  // namespace game
