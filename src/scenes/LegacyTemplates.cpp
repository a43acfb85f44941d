/*
 * Registers a builder function for each classic ship under a path name and hands those names out
 * to the code that needs them. One table of ships feeds both the raced and the showroom templates,
 * so a row's index ties path, handling and model together. A race scene registers the templates
 * first, then gives the player paths to its GameManager and instantiates the AI ships. The AI
 * builder leaves the driver without a route; the scene sets route and throttle on each instance.
 */
#include "scenes/LegacyTemplates.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/WorldLabel.h"
#include "game/legacy/AIcheckpoint.h"
#include "game/legacy/CarPositioning.h"
#include "game/legacy/RotationDisco.h"
#include "game/legacy/checkpointa.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointDriver.h"
#include "scenes/SpeedFeelWiring.h"

namespace scenes {

using namespace engine;

namespace {

// A path point counts as reached within this distance: anywhere across the lane (55 to 61 m wide).
constexpr float kPointReach = 40.f;
// The AI ships' top speeds (km/h): the first ship is a little slower than the
// cheapest player ship, the last one a little faster.
constexpr float kAiTopSpeeds[] = {175.f, 190.f, 205.f};

// Hangs a label 3.2 above the ship's origin and gives `pos` both the text and its object. The
// object starts inactive, so the label stays hidden until something activates it.
void AddPlaceLabel(GameObject& root, game::CarPositioning& pos) {
    GameObject* canvas = World::Get().CreateObject("PosCanvas", &root);
    canvas->transform().SetLocalPosition({0.f, 3.2f, 0.f});
    auto* label = canvas->AddComponent<WorldLabel>();
    label->pixelSize = 24.f;
    label->color = {1.f, 0.85f, 0.2f, 1.f};
    pos.postionText = label;
    pos.PosCanvas = canvas;
    canvas->SetActive(false);
}

void BuildRaceShip(GameObject& root, const LegacyShip& ship) {
    root.tag = "Player";
    platform::RigHull(root, platform::HandlingOf(ship.boat));
    root.AddComponent<platform::VehicleController>()->ApplyHandling(ship.boat);
    root.AddComponent<game::checkpointa>()->DstanceFromPoint = kPointReach;
    AddPlaceLabel(root, *root.AddComponent<game::CarPositioning>());
    root.AddComponent<game::RotationDisco>();
    Content::AddModel(&root, "Boat" + std::to_string(ship.boat));
    AddBoatWake(root, "Boat" + std::to_string(ship.boat));
    // The side camera rides beside the ship, looking across at it.
    GameObject* side = World::Get().CreateObject("SideCamera", &root);
    side->tag = "sidecam";
    side->transform().SetLocalPosition({7.5f, 2.4f, 1.5f});
    // The rotation is the target point minus the camera's own local position, so the second vector
    // must match the position set above; move both together or the camera looks past the ship.
    side->transform().SetLocalRotation(Quat::LookRotation(Vector3(0.f, 0.8f, 0.5f) - Vector3(7.5f, 2.4f, 1.5f)));
    side->AddComponent<Camera>();
    side->AddComponent<AudioListener>();
}

void BuildAiShip(GameObject& root, int k) {
    root.tag = "aiship";
    const platform::BoatHandling& h = platform::AiHandling();
    platform::RigHull(root, h);
    auto* vc = root.AddComponent<platform::VehicleController>();
    vc->ApplyHandling(0);
    // Set after ApplyHandling so that this ship's own top speed is the value that stands. The
    // remainder keeps the index inside the table: k = 2 gives 205.
    vc->maxSpeed = kAiTopSpeeds[k % kLegacyAiShips];
    root.AddComponent<platform::WaypointDriver>();
    root.AddComponent<game::AIcheckpoint>()->DstanceFromPoint = kPointReach;
    AddPlaceLabel(root, *root.AddComponent<game::CarPositioning>());
    // The bumper: a player boat that runs into it is sent back along the path.
    GameObject* bumper = World::Get().CreateObject("Bumper", &root);
    bumper->transform().SetLocalPosition({0.f, 0.6f, 0.f});
    auto* box = bumper->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The trigger is sized from the same handling as the hull, 1 wider and 1.6 longer, so it
    // reaches past the hull and is met first.
    box->size = {h.width + 1.f, 1.4f, h.length + 1.6f};
    // Rubbing against the other ships is racing, not a knock on a hazard.
    bumper->tag = "ignore";
    // The hull needs the tag as well as the bumper, since it is a separate object; a rig with no
    // "Hull" child is left as it is.
    if (Transform* hull = root.transform().Find("Hull")) hull->gameObject()->tag = "ignore";
    Content::AddModel(&root, "AIBoat" + std::to_string(k % 4 + 1));
    AddBoatWake(root, "AIBoat" + std::to_string(k % 4 + 1));
}

}  // namespace

const std::vector<LegacyShip>& LegacyShips() {
    // Row order matters: row 2, "Thunderhead", is "Ship2" in both path lists but uses model
    // "Boat5". Inserting a row shifts the paths of those after it.
    static const std::vector<LegacyShip> ships{
        {"Gullwing", 1, 0}, {"Sea Hawk", 3, 300}, {"Thunderhead", 5, 900}, {"Maelstrom", 7, 2000}};
    return ships;
}

std::vector<std::string> LegacyRaceShipPaths() {
    std::vector<std::string> out;
    for (size_t k = 0; k < LegacyShips().size(); ++k) out.push_back("LegacyVehicles/Ship" + std::to_string(k));
    return out;
}

std::vector<std::string> LegacyShowroomPaths() {
    std::vector<std::string> out;
    for (size_t k = 0; k < LegacyShips().size(); ++k) out.push_back("LegacyShowroom/Ship" + std::to_string(k));
    return out;
}

std::string LegacyAiShipPath(int k) { return "LegacyVehicles/AiShip" + std::to_string(k); }

void RegisterLegacyTemplates() {
    const auto race = LegacyRaceShipPaths();
    const auto show = LegacyShowroomPaths();
    for (size_t k = 0; k < LegacyShips().size(); ++k) {
        const LegacyShip ship = LegacyShips()[k];
        // The Has checks let every race scene call this again without registering a path twice.
        // The builder captures its own copy of the ship, because the loop's local is gone by the
        // time it runs.
        if (!Templates::Has(race[k]))
            Templates::Register(race[k], [ship](GameObject& root) { BuildRaceShip(root, ship); });
        if (!Templates::Has(show[k]))
            Templates::Register(
                show[k], [ship](GameObject& root) { Content::AddModel(&root, "Boat" + std::to_string(ship.boat)); });
    }
    for (int k = 0; k < kLegacyAiShips; ++k)
        if (!Templates::Has(LegacyAiShipPath(k)))
            Templates::Register(LegacyAiShipPath(k), [k](GameObject& root) { BuildAiShip(root, k); });
}

}  // namespace scenes
