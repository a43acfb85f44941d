/*
 * Runs the boost on two flags passed from input to the frame update. A press, from the click
 * listener or the polled input, only goes through the checks and sets NosBool and FillBool;
 * OnAfterFrame then spends NosBool on a single kick and lets FillBool drain the gauge until it is
 * empty. Setup is staged: OnCreate finds the HUD objects, Initialise finds the boat and its
 * flames, and InitialiseNos wires the click and hides the effects, so it has to come last.
 */
#include "game/boat/NOSController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/race/RaceManager.h"

namespace game {

using namespace engine;

NOSController::NOSController() {
    Bind("Initialise", &NOSController::Initialise);
    Bind("InitialiseNos", &NOSController::InitialiseNos);
}

void NOSController::OnCreate() {
    RaceManagerScript =
        RaceManager::instance ? RaceManager::instance.get() : engine::FindObjectOfType<RaceManager>(true);
    // The HUD's nitro button may still be hidden: look it up from its canvas.
    GameObject* image = GameObject::Find(kButtonPath);
    if (!image)
        if (GameObject* canvas = GameObject::Find("WavoCanvas"))
            if (Transform* t = canvas->transform().Find("Controller Buttons/NOSBoat/NOSimage")) image = t->gameObject();
    NOSBtn = image;
    NosImage = image ? image->GetComponent<Image>() : nullptr;
    if (!RaceManagerScript) Log::Warning("NOSController: no RaceManager in the scene");
    if (!NosImage) Log::Warning("NOSController: no nitro image at {}", kButtonPath);
}

void NOSController::OnFirstActive() { Invoke("Initialise", 3.5f); }

void NOSController::Initialise() {
    CurrentPlayerVehicle = GameObject::FindWithTag("Player");
    carFlames = GameObject::FindWithTag("nos");
    // The boat's own flames stay hidden until the first burn: look for them on it too.
    if (!carFlames && CurrentPlayerVehicle)
        CurrentPlayerVehicle->Visit(true, [this](GameObject& g) {
            if (g.CompareTag("nos")) carFlames = &g;
            return !carFlames;
        });
    if (!CurrentPlayerVehicle) Log::Warning("NOSController: no object tagged \"Player\"");
    Invoke("InitialiseNos", 0.5f);
}

// Climbs from the image's object towards the root. With no hit-taking Image on the way it falls
// back to the image's own object; without NOSBtn it returns null, and InitialiseNos then wires
// nothing.
GameObject* NOSController::ClickTarget() const {
    for (Transform* t = NOSBtn ? &NOSBtn->transform() : nullptr; t; t = t->parent()) {
        const auto* img = t->gameObject()->GetComponent<Image>();
        if (img && img->raycastTarget) return t->gameObject();
    }
    return NOSBtn.get();
}

void NOSController::InitialiseNos() {
    // The click goes where the pointer hit lands: a child image that lets
    // clicks through never sees one.
    if (GameObject* target = ClickTarget(); target && !clickWired_) {
        auto* button = target->GetComponent<Button>();
        if (!button) button = target->AddComponent<Button>();
        button->AddListener(this, [this] { NOSbtnPressed(); });
        // Remembered so that a second run cannot add a second listener, which would call the press
        // twice per click.
        clickWired_ = true;
    }
    // Hidden only after Initialise has stored the reference, through which OnAfterFrame shows the
    // flames again.
    if (carFlames) carFlames->SetActive(false);
    if (SpeedBlurr) SpeedBlurr->SetActive(false);
}

void NOSController::NOSbtnPressed() {
    // A paused game (time scale 0) takes no presses: the kick would land on resume.
    if (Time::timeScale() <= 0.f) return;
    if (!RaceManagerScript || !RaceManagerScript->raceStarted || FillBool) return;
    if (!NosImage || NosImage->fillAmount() < kFullThreshold) return;
    // FillBool turns away further presses until the gauge is empty, so holding the button cannot
    // queue a second kick.
    NosBool = true;
    FillBool = true;
}

void NOSController::OnAfterFrame() {
    // Happens once a firing: NosBool is cleared below, while flames and blur stay on until the
    // burn ends.
    if (NosBool) {
        if (carFlames) carFlames->SetActive(true);
        if (SpeedBlurr) SpeedBlurr->SetActive(true);
        if (CurrentPlayerVehicle)
            if (auto* body = CurrentPlayerVehicle->GetComponent<Rigidbody>())
                body->AddForce(CurrentPlayerVehicle->transform().forward() * kKick, ForceMode::VelocityChange);
        if (boostSound) boostSound->Play();
        NosBool = false;
    }
    if (NosImage) {
        const float dt = Time::deltaTime();
        if (FillBool) {
            // A full gauge of 1 lasts about 6.7 s (1 / 0.15) and then takes 5 s (1 / 0.2) to
            // refill.
            NosImage->SetFillAmount(NosImage->fillAmount() - kBurnRate * dt);
            if (NosImage->fillAmount() <= 0.f) {
                FillBool = false;
                if (carFlames) carFlames->SetActive(false);
                if (SpeedBlurr) SpeedBlurr->SetActive(false);
            }
        } else {
            NosImage->SetFillAmount(NosImage->fillAmount() + kRefillRate * dt);
        }
    }
    // Polled last, so a kick granted here is delivered on the next update.
    if (Input::GetButton("Button X")) NOSbtnPressed();
}

}  // namespace game
