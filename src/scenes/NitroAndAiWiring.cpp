/*
 * Fits nitro, stunt and paint parts onto boats and a HUD that have already been built. The
 * functions read the boat's mesh bounds, its first material colour and its Rigidbody, and look the
 * nitro button up by path, so the model, the physics body and "WavoCanvas" must exist before the
 * calls. Parts that appear only at times (flames, splash, finger hint, blur) are left inactive.
 * The last three are handed to the component that uses them, while the flames carry only a tag.
 */
#include "scenes/NitroAndAiWiring.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenBlur.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/AIShipTextChange.h"
#include "game/ai/AIStuntControl.h"
#include "game/boat/CarStablizerInAir.h"
#include "game/boat/CheckNosBtn.h"
#include "game/boat/NOSController.h"
#include "game/boat/PlayerTextChange.h"
#include "game/state/BoatPaints.h"
#include "platform/vehicle/BoatHandling.h"

namespace scenes {

using namespace engine;

namespace {

// The stern of a boat's model: where the flames come out.
Vector3 SternOf(GameObject& root) {
    // Takes the middle of the width, 45 % of the height and the rearmost z, in the mesh's own
    // coordinates. Bounds of y 0 to 2 and z -3 to 3 give y = 0.9 and z = -3. Without a mesh a
    // fixed point behind the origin is used.
    if (auto* r = root.GetComponent<MeshRenderer>(); r && r->mesh()) {
        const Mesh& m = *r->mesh();
        return {0.5f * (m.boundsMin.x + m.boundsMax.x), m.boundsMin.y + 0.45f * (m.boundsMax.y - m.boundsMin.y),
                m.boundsMin.z};
    }
    return {0.f, 0.5f, -2.f};
}

}  // namespace

void AddPlayerBoatParts(GameObject& root, int boat) {
    World& w = World::Get();
    // Flames: the glowing cone blows back from the stern, the particles with it.
    GameObject* flames = w.CreateObject("NitroFlames", &root);
    flames->tag = "nos";
    flames->transform().SetLocalPosition(SternOf(root));
    Content::AddModel(flames, "NitroFlame");
    GameObject* sparks = w.CreateObject("Particles", flames);
    // Half a turn about y makes the object's forward axis point to -z, the stern side.
    sparks->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    Content::ApplyEffect("NitroFlames", *sparks->AddComponent<ParticleSystem>());
    flames->SetActive(false);  // shown while the nitro burns

    if (boat != platform::kJetSkiBoat) root.AddComponent<game::CarStablizerInAir>();

    auto* paint = root.AddComponent<game::PlayerTextChange>();
    paint->ThisObjMaterials = {&root};
    const auto* model = root.GetComponent<MeshRenderer>();
    // The hull's own colour comes from material 0 and is passed to each paint lookup. White stands
    // in when the boat has no model or no material, so the model has to be on the root by now.
    const Vector4 own = model && model->materialCount() > 0 ? model->GetColor(0) : Vector4(1.f);
    game::PaintMaterial* mats[4] = {&paint->MatObj1, &paint->MatObj2, &paint->MatObj3, &paint->MatObj4};
    // Paints are numbered from 1 and the array from 0, so paint 1 goes to MatObj1 and paint 4 to
    // MatObj4.
    for (int p = 1; p <= 4; ++p) *mats[p - 1] = game::BoatPaints::Player(boat, p, own);
}

void AddAiBoatParts(GameObject& root) {
    World& w = World::Get();
    GameObject* splash = w.CreateObject("WaterSplash", &root);
    // A mesh, not particles: nothing to simulate in the many headless races.
    splash->transform().SetLocalPosition({0.f, 0.f, SternOf(root).z});
    Content::AddModel(splash, "SprayFan");
    splash->SetActive(false);
    auto* stunt = root.AddComponent<game::AIStuntControl>();
    // Looked up once, here: a Rigidbody added to the root later would not reach the stunt control.
    stunt->AIBoatRig = root.GetComponent<Rigidbody>();
    stunt->AiBoatObj = &root;
    stunt->WaterSplashEffect = splash;

    auto* paint = root.AddComponent<game::AIShipTextChange>();
    paint->ThisObjMaterials = {&root};
    game::PaintMaterial* mats[4] = {&paint->MatObj1, &paint->MatObj2, &paint->MatObj3, &paint->MatObj4};
    // Unlike the player's paints, these are looked up by number alone, without the boat or its own
    // colour.
    for (int p = 1; p <= 4; ++p) *mats[p - 1] = game::BoatPaints::Ai(p);
}

// Call this after the HUD canvas is built. If the button is not found, only a warning is logged,
// and the blur and the controller are still created.
void BuildNitroHud() {
    World& w = World::Get();
    GameObject* button = nullptr;
    if (GameObject* canvas = GameObject::Find("WavoCanvas"))
        if (Transform* t = canvas->transform().Find("Controller Buttons/NOSBoat")) button = t->gameObject();
    if (!button) {
        Log::Warning("nitro: no nitro button at WavoCanvas/Controller Buttons/NOSBoat");
    } else {
        // The finger hint points at the button from its upper left.
        GameObject* finger = w.CreateObject("NosFinger", button);
        RectTransform::Of(finger)->Place({0.f, 1.f}, {-30.f, 30.f}, {70.f, 70.f});
        auto* img = finger->AddComponent<Image>();
        img->sprite = "next";
        img->color = Color(1.f, 0.9f, 0.3f, 1.f);
        img->raycastTarget = false;
        finger->SetActive(false);
        button->AddComponent<game::CheckNosBtn>()->FinguiringObjj = finger;
        // Above the speed readout, beside the dial, under the pause button.
        RectTransform::Of(button)->Place({1.f, 0.f}, {-70.f, 400.f}, {110.f, 110.f});
        button->SetActive(true);
    }
    GameObject* blur = w.CreateObject("SpeedBlur");
    blur->AddComponent<ScreenBlur>();
    // The blur starts switched off; the controller gets its reference below, so it does not have
    // to search for an inactive object.
    blur->SetActive(false);
    GameObject* nos = w.CreateObject("NOSController");
    auto* controller = nos->AddComponent<game::NOSController>();
    controller->SpeedBlurr = blur;
    auto* sound = nos->AddComponent<AudioSource>();
    sound->clip = AudioLibrary::Clip("NitroBoost");
    controller->boostSound = sound;
}

}  // namespace scenes
