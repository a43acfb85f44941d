// The menu scene's 3D world: light, sea and island, the menu and garage
// cameras, and the nine showcase boats with their four paints each.
#include "scenes/menu/MenuScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/CameraFarScript.h"
#include "game/menu/SmoothFollowMenu.h"
#include "game/state/BoatPaints.h"

namespace scenes::menu_scene {

using namespace engine;

namespace {

// The paint families' targets: boats 1-5 and 7 paint their object, boats 6,
// 8 and 9 their renderer's slots.
void WirePaintTargets(MainMenuTiderunnerz& m) {
    // Runs after the loop in BuildBoats: the boat references must be set, and boats 6, 8 and 9
    // must already carry their PaintRenderer, because the lookups below go straight through them.
    m.SpeederBoat1Materials = {m.Boat_1};
    m.RocketBoat2Materials = {m.Boat_2};
    m.RacerBoat3Materials = {m.Boat_3};
    m.NewBoat1Materials = {m.Boat_4};
    m.NewBoat2Materials = {m.Boat_5};
    m.NewBoat3Materials = m.Boat_6->GetComponent<game::PaintRenderer>();
    m.NewBoat4Materials = {m.Boat_7};
    m.NewBoat5Materials = m.Boat_8->GetComponent<game::PaintRenderer>();
    m.JetskiBoat9Materials = m.Boat_9->GetComponent<game::PaintRenderer>();
}

}  // namespace

// Creates the scenery and both cameras and stores the cameras in the controller, so s.m must be
// set. Only the garage camera's pivot hangs under showcase; the other objects are created without
// a parent.
void BuildWorld(MenuScene& s, GameObject* showcase) {
    World& w = World::Get();
    // Scenery; the menu's decor objects join it here.
    GameObject* sun = w.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    GameObject* sea = w.CreateObject("Sea");
    Content::AddModel(sea, "Plane");
    sea->transform().SetLocalScale({400.f, 1.f, 400.f});
    // Slot 0 is tinted only if the sea has a renderer after AddModel.
    if (auto* r = sea->GetComponent<MeshRenderer>()) r->SetColor(0, {0.05f, 0.32f, 0.55f, 1.f});
    GameObject* island = w.CreateObject("Island");
    Content::AddModel(island, "Island");
    island->transform().SetPosition({-30.f, 0.f, 60.f});

    // Cameras: exactly one of the two is active.

    GameObject* menuCam = w.CreateObject("MenuCamera");
    menuCam->AddComponent<Camera>()->depth = 0.f;
    menuCam->AddComponent<game::CameraFarScript>();
    // The position comes first because LookAt works out the direction from where the camera
    // stands.
    menuCam->transform().SetPosition({6.f, 3.f, -9.f});
    menuCam->transform().LookAt({0.f, 0.8f, 0.f});
    s.m->MenuCamera = menuCam;

    // Garage camera: follows a target that hangs on the orbit pivot.
    GameObject* pivot = w.CreateObject("CarCamObj", showcase);
    GameObject* camTarget = w.CreateObject("CamTarget", pivot);
    // The offset lies on the pivot's vertical axis, so turning the pivot about y turns the target
    // without shifting it.
    camTarget->transform().SetLocalPosition({0.f, 0.6f, 0.f});
    // The pivot starts at a yaw of 210 and the boats at 150, 60 degrees apart.
    pivot->transform().SetEulerAngles({0.f, 210.f, 0.f});
    GameObject* garageCam = w.CreateObject("BoatSelectionCamera");
    garageCam->AddComponent<Camera>()->depth = 1.f;
    garageCam->AddComponent<game::CameraFarScript>();
    auto* follow = garageCam->AddComponent<game::SmoothFollowMenu>();
    follow->target = camTarget;
    follow->distance = 8.f;
    follow->height = 1.f;
    follow->rotationDamping = 4.f;
    follow->heightDamping = 3.f;
    // Starts 8 units from the origin along z, the same length as the follow distance.
    garageCam->transform().SetPosition({0.f, 2.f, 8.f});
    // Keeps the rule of one active camera: the menu camera stays on, this one starts off. Code
    // that switches must change both.
    garageCam->SetActive(false);
    s.m->BoatSelectionCamera = garageCam;
}

// The nine showcase boats with their paint families.
void BuildBoats(MenuScene& s, GameObject* showcase) {
    World& w = World::Get();
    MainMenuTiderunnerz& m = *s.m;
    // This table and the next map a boat number to the controller's separate fields: entry b - 1
    // belongs to boat b. Both need the same order and nine entries, or a boat lands in another's
    // field.
    Ref<GameObject>* models[] = {&m.Boat_1, &m.Boat_2, &m.Boat_3, &m.Boat_4, &m.Boat_5,
                                 &m.Boat_6, &m.Boat_7, &m.Boat_8, &m.Boat_9};
    std::string* names[] = {&m.ResourceName1, &m.ResourceName2, &m.ResourceName3, &m.ResourceName4, &m.ResourceName5,
                            &m.ResourceName6, &m.ResourceName7, &m.ResourceName8, &m.ResourceName9};
    for (int b = 1; b <= 9; ++b) {
        GameObject* boat = w.CreateObject("Boat_" + std::to_string(b), showcase);
        boat->transform().SetEulerAngles({0.f, 150.f, 0.f});
        MeshRenderer* mesh = Content::AddModel(boat, "Boat" + std::to_string(b));
        // The model's own colours are read before any paint is applied. Without a mesh the body
        // falls back to a light grey, and the accent then takes the same colour.
        const Vector4 own = mesh ? mesh->GetColor(0) : Vector4{0.9f, 0.9f, 0.9f, 1.f};
        const Vector4 accent = mesh ? mesh->GetColor(1) : own;
        auto* paint = boat->AddComponent<game::PaintRenderer>();
        // The order follows the mesh slots the colours came from: own is slot 0, accent slot 1.
        paint->SetMaterials({game::PaintMaterial{"own", own}, game::PaintMaterial{"accent", accent}});
        // Boats and paints both count from 1 here, unlike the tables above. MaterialOf must return
        // a valid pointer for each pair from (1, 1) to (9, 4), as the result is written through at
        // once.
        for (int p = 1; p <= 4; ++p) *m.MaterialOf(b, p) = game::BoatPaints::Player(b, p, own);
        *models[b - 1] = boat;
        *names[b - 1] = "PlayerBoat" + std::to_string(b);
        // Boat 1 alone starts visible.
        boat->SetActive(b == 1);
    }
    // Must stay after the loop, which sets the references and adds the renderers it reads.
    WirePaintTargets(m);
}

}  // namespace scenes::menu_scene
