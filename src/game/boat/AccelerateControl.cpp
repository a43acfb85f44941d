/*
 * Finds the pedal buttons and indicator images once in OnCreate, then serves each gear choice
 * through Select, which writes the pressed state of the pedals and the visibility of the images
 * together. The gear is not stored anywhere else: the pressed flags are the state.
 */
#include "game/boat/AccelerateControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Transform.h"
#include "platform/vehicle/TouchButton.h"

namespace game {

using namespace engine;

namespace {
// Objects under "WavoCanvas/Controller Buttons", active or not.
GameObject* ControllerButton(const char* name) {
    GameObject* canvas = GameObject::Find("WavoCanvas");
    Transform* t = canvas ? canvas->transform().Find(std::string("Controller Buttons/") + name) : nullptr;
    return t ? t->gameObject() : nullptr;
}
platform::TouchButton* ButtonAt(const char* name) {
    GameObject* g = ControllerButton(name);
    return g ? g->GetComponent<platform::TouchButton>() : nullptr;
}
}  // namespace

void AccelerateControl::OnCreate() {
    gobgasbtn = ButtonAt("Gas");
    gobgReversebtn = ButtonAt("Brake");
    gobHandBrake = ButtonAt("Handbrake");
    FowradImageBtn = ControllerButton("ForwardImage");
    ReverseImageBtn = ControllerButton("ReverseImage");
    NeutralImageBtn = ControllerButton("NeutralImage");
    const char* effect = "that gear neither latches nor lights";
    // Only the pedals are reported when missing. A missing image is skipped without a message in
    // Select.
    if (!gobgasbtn) ReportMissingReference(*this, "AccelerateControl", "Controller Buttons/Gas", effect);
    if (!gobgReversebtn) ReportMissingReference(*this, "AccelerateControl", "Controller Buttons/Brake", effect);
    if (!gobHandBrake) ReportMissingReference(*this, "AccelerateControl", "Controller Buttons/Handbrake", effect);
}

void AccelerateControl::Select(platform::TouchButton* held, GameObject* shown) {
    // Every pedal is written on each choice, so the old one is released as the new one is held. If
    // held is null because its button was not found, no existing button equals it and all of them
    // are released; the images follow the same rule.
    for (platform::TouchButton* b : {gobgasbtn.get(), gobgReversebtn.get(), gobHandBrake.get()})
        if (b) b->pressed = b == held;
    for (GameObject* g : {FowradImageBtn.get(), ReverseImageBtn.get(), NeutralImageBtn.get()})
        if (g) g->SetActive(g == shown);
}

void AccelerateControl::Accelerator() { Select(gobgasbtn.get(), FowradImageBtn.get()); }
void AccelerateControl::Reverse() { Select(gobgReversebtn.get(), ReverseImageBtn.get()); }
void AccelerateControl::Brake() { Select(gobHandBrake.get(), NeutralImageBtn.get()); }

}  // namespace game
