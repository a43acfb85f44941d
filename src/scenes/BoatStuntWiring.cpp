/*
 * Fits boats with their riders, spray, wake and stunt components, and dresses a built level with
 * rails and lean buttons. DressPlayerBoat adds the parts and then links them by pointer, so a part
 * has to exist before the one that refers to it. The rider's poses are keyed by a number, and the
 * lean buttons write that same number into the static counter of BoatRacerAnimationController, so
 * they need no link to a rider. WireLevelStunts looks objects up by tag and name, so the level and
 * its HUD must stand before it is called.
 */
#include "scenes/BoatStuntWiring.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Content.h"
#include "engine/render/ContentRider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "game/boat/BoatRacerAnimationController.h"
#include "game/boat/PLayerCol.h"
#include "game/boat/SetParticleVal.h"
#include "game/boat/SplineRampInfinity.h"
#include "game/boat/SplineRampJetski.h"
#include "game/boat/WaterEffcetControoler.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/SpeedFeelWiring.h"

namespace scenes {

using namespace engine;

namespace {

constexpr float kRailSpeed = 38.f;  // metres per second along a rail

// Where the rider kneels on a model: on the boat's own seat, else a little
// behind the middle, on the deck.
Vector3 RiderSeat(const std::string& modelName, bool jetSki) {
    // A seat given by the content wins over the estimate. The estimate measures from the hull's
    // rear: a boat reaching from z = -3 to 3 seats its rider at -3 + 0.3 * 6 = -1.2. Without a
    // mesh the rider sits at the boat's origin.
    if (const std::optional<Vector3> seat = Content::RiderSeat(modelName)) return *seat;
    MeshPtr m = Content::Mesh(modelName);
    if (!m) return {0.f, 0.f, 0.f};
    const float length = m->boundsMax.z - m->boundsMin.z;
    if (jetSki) return {0.f, -0.1f, m->boundsMin.z + 0.32f * length};
    return {0.f, -0.05f, m->boundsMin.z + 0.3f * length};
}

GameObject* AddRider(GameObject& root, const Vector3& at, const Vector4& suit) {
    GameObject* rider = World::Get().CreateObject("Rider", &root);
    rider->transform().SetLocalPosition(at);
    ContentRider::BuildRider(*rider, suit);
    return rider;
}

}  // namespace

// The joint paths start at the rider object and must match the names of the joints built under it.
// An Animator already there is used, so the poses join whatever it holds.
void AddRiderPoses(GameObject& rider) {
    auto* anim = rider.GetComponent<Animator>();
    if (!anim) anim = rider.AddComponent<Animator>();
    using J = Animator::JointPose;
    const char* p = game::BoatRacerAnimationController::kParameter;
    // Accelerate: crouched over the bow, head up.
    anim->AddState({p, 1, {J{"Hips/Torso", {28.f, 0.f, 0.f}}, J{"Hips/Torso/Head", {-22.f, 0.f, 0.f}},
                           J{"Hips/Torso/ArmL", {-10.f, 0.f, 0.f}}, J{"Hips/Torso/ArmR", {-10.f, 0.f, 0.f}}}});
    // Leaning into a turn: the whole body tips to that side, the head stays level.
    anim->AddState({p, 2, {J{"Hips", {0.f, 0.f, 18.f}}, J{"Hips/Torso", {10.f, 8.f, 22.f}},
                           J{"Hips/Torso/Head", {0.f, 0.f, -20.f}}, J{"Hips/Torso/ArmL", {25.f, 0.f, 0.f}},
                           J{"Hips/Torso/ArmR", {-25.f, 0.f, 0.f}}}});
    // The mirror of state 2: sideways and twisting angles change sign and the arms swap, while the
    // 10 degree forward bend stays. Change the two together.
    anim->AddState({p, 3, {J{"Hips", {0.f, 0.f, -18.f}}, J{"Hips/Torso", {10.f, -8.f, -22.f}},
                           J{"Hips/Torso/Head", {0.f, 0.f, 20.f}}, J{"Hips/Torso/ArmL", {-25.f, 0.f, 0.f}},
                           J{"Hips/Torso/ArmR", {25.f, 0.f, 0.f}}}});
    // Braking: sitting back, arms braced.
    anim->AddState({p, 4, {J{"Hips/Torso", {-24.f, 0.f, 0.f}}, J{"Hips/Torso/Head", {10.f, 0.f, 0.f}},
                           J{"Hips/Torso/ArmL", {30.f, 0.f, 0.f}}, J{"Hips/Torso/ArmR", {30.f, 0.f, 0.f}},
                           J{"Hips", {0.f, 0.f, 0.f}, {0.f, -0.08f, -0.1f}}}});
}

void DressPlayerBoat(GameObject& root, int boat) {
    const bool jetSki = boat == platform::kJetSkiBoat;
    // An audio source the boat already has is kept, not doubled.
    if (!root.GetComponent<AudioSource>()) root.AddComponent<AudioSource>();
    auto* follower = root.AddComponent<platform::SplineFollower>();
    follower->speed = kRailSpeed;

    const AudioClipPtr air1 = AudioLibrary::Clip("AirWhoosh1"), air2 = AudioLibrary::Clip("AirWhoosh2");
    root.AddComponent<game::SplineRampInfinity>();
    auto* col = root.AddComponent<game::PLayerCol>();
    // The effect is handed over as a template path, which RegisterStuntTemplates fills in.
    col->Metal_effectPrefab = kMetalEffectTemplate;
    col->AirSound1 = air1;
    col->AirSound2 = air2;
    // Stays null on the other boats; the jet ski branch at the end hands it to the spray.
    game::SplineRampJetski* jet = nullptr;
    if (jetSki) {
        jet = root.AddComponent<game::SplineRampJetski>();
        jet->AirSound1 = air1;
        jet->AirSound2 = air2;
    }

    // The rider: the jet ski's own modelled rider gives way to the posable one.
    const std::string model = "Boat" + std::to_string(boat);
    if (jetSki)
        if (auto* r = root.GetComponent<MeshRenderer>(); r && r->mesh()) {
            // Made from the first jet ski dressed and then shared by later ones, so it relies on
            // them all having the same mesh.
            static MeshPtr bare = ContentRider::WithoutSlots(*r->mesh(), {3, 4}, "JetSkiBare");
            r->SetMesh(bare);
        }
    GameObject* rider = AddRider(root, RiderSeat(model, jetSki), Rgb255(30, 60, 160));
    AddRiderPoses(*rider);
    auto* riderAnim = rider->AddComponent<game::BoatRacerAnimationController>();
    // AddRiderPoses has made the Animator by now; before that call there might be none to fetch.
    riderAnim->anim = rider->GetComponent<Animator>();

    // The spray at the stern: full and light; the device class picks one.
    MeshPtr m = Content::Mesh(model);
    // A little inside the hull's rear edge: a hull starting at z = -3.2 gets its spray at -2.9.
    // Without a mesh a fixed distance is used.
    const float stern = m ? m->boundsMin.z + 0.3f : -2.5f;
    auto spray = [&](const char* name, bool light) {
        GameObject* g = World::Get().CreateObject(name, &root);
        g->transform().SetLocalPosition({0.f, 0.15f, stern});
        ContentRider::BuildSpray(*g, light);
        return g;
    };
    GameObject* full = spray("Speedparticles", false);
    GameObject* light = spray("LowDevices_Speedparticles", true);
    // Goes on the light spray alone; the full one has no such component.
    light->AddComponent<game::SetParticleVal>();
    AddBoatWake(root, model);
    auto* water = root.AddComponent<game::WaterEffcetControoler>();
    water->Speedparticles = full;
    water->LowDevices_Speedparticles = light;
    if (jetSki) {
        // The jet ski's spray follows its rail flag; stunt flags of PLayerCol
        // would fight it every check, so only the rail component is read.
        water->SplineRampJetskiScript = jet;
        water->BikeControlScript = root.GetComponent<platform::JetSkiController>();
    } else {
        // The other boats read the general controller and PLayerCol, and leave the jet ski fields
        // unset.
        water->PLayerColScript = col;
        water->Wavo_CarControllerV3Script = root.GetComponent<platform::VehicleController>();
    }
}

void DressAiBoat(GameObject& root, const std::string& modelName) {
    // The AI riders keep still: one mesh each, nothing to pose.
    GameObject* rider = World::Get().CreateObject("Rider", &root);
    // The jet ski flag is false, so an estimated seat uses the boat figures.
    rider->transform().SetLocalPosition(RiderSeat(modelName, false));
    if (MeshRenderer* r = Content::AddModel(rider, "RiderSeated")) {
        r->SetColor(0, Rgb255(170, 30, 30));
        r->castsReflection = false;  // mirrored in the sea, it lies behind the mirrored hull
    }
    AddBoatWake(root, modelName);
}

void RegisterStuntTemplates() {
    // The check lets this run again for every level without registering the template twice.
    if (!Templates::Has(kMetalEffectTemplate))
        Templates::Register(kMetalEffectTemplate, [](GameObject& root) { ContentRider::BuildImpactEffect(root); });
}

void WireLevelStunts() {
    RegisterStuntTemplates();
    // Each rail drawn along its spline: a beam under the boat's path on posts.
    for (GameObject* in : GameObject::FindGameObjectsWithTag("SplineRampIn")) {
        const platform::Spline* s = in->GetComponent<platform::Spline>();
        // A spline without length gives beams no direction to face.
        if (!s || s->length() <= 0.f) continue;
        // Placed beside the ramp entry, under the same parent, so the look doesn't inherit the
        // entry's own transform.
        GameObject* look = World::Get().CreateObject("RailLook", in->transform().parent()->gameObject());
        const float len = s->length();
        // Pieces are at most 6 m long: a 20 m rail gives ceil(3.33) = 4 beams of 5 m. Short rails
        // still get one.
        const int pieces = std::max(1, static_cast<int>(std::ceil(len / 6.f)));
        for (int k = 0; k < pieces; ++k) {
            const Vector3 a = s->GetPositionAtDistance(len * static_cast<float>(k) / static_cast<float>(pieces));
            const Vector3 b = s->GetPositionAtDistance(len * static_cast<float>(k + 1) / static_cast<float>(pieces));
            GameObject* beam = World::Get().CreateObject("Beam" + std::to_string(k), look);
            beam->transform().SetPosition(0.5f * (a + b) - Vector3(0.f, 0.35f, 0.f));
            // The aim point is lowered by the same 0.35 as the beam, so the beam stays parallel to
            // the line from a to b.
            beam->transform().LookAt(b - Vector3(0.f, 0.35f, 0.f));
            // The extra 0.1 closes the gaps where neighbouring beams meet at an angle.
            beam->transform().SetLocalScale({0.9f, 0.22f, glm::length(b - a) + 0.1f});
            if (MeshRenderer* r = Content::AddModel(beam, "Cube")) r->SetColor(0, Rgb255(150, 160, 175));
            // Posts stand at pieces 1, 4, 7 and so on, and are left out where the rail runs low.
            if (k % 3 == 1 && a.y > 1.5f) {
                GameObject* post = World::Get().CreateObject("Post" + std::to_string(k), look);
                // The centre and the vertical scale are the same number, so a cylinder two units
                // tall reaches from y = 0 up to a.y - 0.45. That is just under the beam: for a.y =
                // 4.45 the post ends at 4.0 and the beam's underside lies at 3.99.
                post->transform().SetPosition({a.x, 0.5f * (a.y - 0.45f), a.z});
                post->transform().SetLocalScale({0.3f, 0.5f * (a.y - 0.45f), 0.3f});
                if (MeshRenderer* r = Content::AddModel(post, "Cylinder")) r->SetColor(0, Rgb255(70, 70, 80));
            }
        }
    }
    // The left and right buttons ask the rider to lean, as the wheel does.
    GameObject* canvas = GameObject::Find("WavoCanvas");
    // The rails are done by this point, so a level without this canvas loses just the lean
    // buttons.
    if (!canvas) return;
    // The numbers are the lean poses from AddRiderPoses, 2 for left and 3 for right.
    const struct {
        const char* path;
        int state;
    } leans[] = {{"Controller Buttons/Left", 2}, {"Controller Buttons/Right", 3}};
    for (const auto& l : leans) {
        Transform* t = canvas->transform().Find(l.path);
        if (!t) continue;
        GameObject* b = t->gameObject();
        auto* trigger = b->GetComponent<EventTrigger>();
        // An existing trigger is extended, which keeps the listeners it already has.
        if (!trigger) trigger = b->AddComponent<EventTrigger>();
        // Copied so the listener can hold it by value; the table is gone once this function
        // returns.
        const int state = l.state;
        trigger->AddListener(PointerEventType::PointerDown,
                             [state](const PointerEventData&) { game::BoatRacerAnimationController::counter = state; });
    }
}

}  // namespace scenes
