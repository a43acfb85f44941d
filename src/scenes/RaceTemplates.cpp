/*
 * Registers a build function for each boat, name tag and pointer under a template path; nothing is
 * built until a template is used, and the function then fills the root object it is handed. A
 * boat's build goes from the hull rig to the drive component, the race records, the model and the
 * dressing. The two name tables tie it together: player boats are numbered from 1 and AI boats
 * from 0, and both the paths and the shown vehicle names come from those positions.
 */
#include "scenes/RaceTemplates.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Text.h"
#include "game/ai/AiBoatTuning.h"
#include "game/ai/OpponentControl.h"
#include "game/race/ProgressTracker.h"
#include "game/race/Statistics.h"
#include "platform/presentation/RacerNameTag.h"
#include "platform/presentation/RacerPointer.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BoatStuntWiring.h"
#include "scenes/NitroAndAiWiring.h"

namespace scenes {

using namespace engine;

namespace {

// Entry boat - 1 belongs to player boat `boat`, so reordering the list renames boats. The bounds
// of 9 further down are written out by hand and must match its length.
const char* const kPlayerBoats[] = {"Skimmer",   "Breaker", "Marlin",    "Riptide", "Stingray",
                                    "Barracuda", "Typhoon", "Leviathan", "JetSki"};
// A name here is both the end of the template path and the racer's vehicle name, while its
// position picks the model.
const char* const kAiBoats[] = {"Gull", "Tern", "Pelican", "Heron", "Osprey", "Albatross"};

// The racer name is read from the root while the template is being built, so the root needs its
// name before that; renaming it afterwards is not followed here.
void AddRaceComponents(GameObject& root, const std::string& vehicleName) {
    auto* stats = root.AddComponent<game::Statistics>();
    stats->racerDetails.racerName = root.name;
    stats->racerDetails.vehicleName = vehicleName;
    root.AddComponent<game::ProgressTracker>();
}

// `boat` must be 1 to 9, since it indexes the name table unchecked; registration passes nothing
// else. Hull and drive take their handling from the same number, so they stay matched.
void BuildPlayerBoat(GameObject& root, int boat) {
    root.tag = "Player";
    platform::RigHull(root, platform::HandlingOf(boat));
    if (boat == platform::kJetSkiBoat) {
        root.AddComponent<platform::JetSkiController>();
    } else {
        auto* vc = root.AddComponent<platform::VehicleController>();
        vc->ApplyHandling(boat);
    }
    // No AI driver here: it would take the controller over from the player.
    // The race adds one after the finish or a knockout.
    AddRaceComponents(root, kPlayerBoats[boat - 1]);
    Content::AddModel(&root, "Boat" + std::to_string(boat));
    AddPlayerBoatParts(root, boat);
    // The boat's own speed and gear readouts: two small dashboard plates on
    // the stern deck, either side of the engine, drawn with the scene.
    const struct {
        const char* name;
        float x, height;
    } readouts[] = {{"3DSpeedText", -0.75f, 0.2f}, {"3DGearText", 0.75f, 0.2f}};
    // Both plates share height and depth and differ only in name and side, x = -0.75 for speed and
    // 0.75 for gear. As children of the root they move with the boat.
    for (const auto& r : readouts) {
        GameObject* g = World::Get().CreateObject(r.name, &root);
        g->transform().SetLocalPosition({r.x, 0.95f, -2.55f});
        auto* label = g->AddComponent<WorldLabel>();
        label->worldHeight = r.height;
        label->color = {0.55f, 1.f, 0.75f, 1.f};
        label->plateColor = {0.02f, 0.05f, 0.08f, 0.85f};
    }
    DressPlayerBoat(root, boat);  // stunts, rails, rider and spray
}

// All AI boats share one handling set and one driver tuning; only the name and the model tell them
// apart here.
void BuildAiBoat(GameObject& root, const std::string& name, int model) {
    platform::RigHull(root, platform::AiHandling());
    root.AddComponent<platform::CarPhysics>();
    AddRaceComponents(root, name);
    game::AiBoatTuning::Apply(*root.AddComponent<game::OpponentControl>());
    // Six boats share four models: indices 0 to 3 give AIBoat1 to AIBoat4, then 4 (Osprey) wraps
    // to AIBoat1 and 5 (Albatross) to AIBoat2. The dressing call must get the same model name.
    Content::AddModel(&root, "AIBoat" + std::to_string(model % 4 + 1));
    DressAiBoat(root, "AIBoat" + std::to_string(model % 4 + 1));
    AddAiBoatParts(root);
}

// A ball floating over a racer, in the racer's colour.
void BuildPointer(GameObject& root, const Vector4& colour) {
    root.AddComponent<platform::RacerPointer>();
    root.transform().SetLocalScale(Vector3(0.35f));  // a marker, small beside the chase camera
    // Without a renderer the pointer keeps its component and scale but has no ball to colour.
    // Otherwise every material slot is tinted, so no part keeps the model's own colour.
    if (MeshRenderer* r = Content::AddModel(&root, "Sphere")) {
        for (size_t k = 0; k < r->materials().size(); ++k) r->SetColor(static_cast<int>(k), colour);
        r->castsReflection = false;  // a marker over the racer, not a thing on the sea
    }
}

}  // namespace

std::string PlayerVehicleName(int boat) { return boat >= 1 && boat <= 9 ? "PlayerBoat" + std::to_string(boat) : ""; }
std::string PlayerVehicleTitle(int boat) { return boat >= 1 && boat <= 9 ? kPlayerBoats[boat - 1] : ""; }

std::string PlayerVehiclePath(int boat) {
    const std::string name = PlayerVehicleName(boat);
    // An unknown boat number gives an empty path, not the bare folder prefix.
    return name.empty() ? "" : "PlayerVehicles/" + name;
}

std::vector<std::string> AiVehiclePaths() {
    std::vector<std::string> out;
    for (const char* n : kAiBoats) out.push_back(std::string("AIVehicles/") + n);
    return out;
}

void RegisterRaceTemplates() {
    for (int boat = 1; boat <= 9; ++boat) {
        const std::string path = PlayerVehiclePath(boat);
        // The number is captured by value because the builder runs long after this loop variable
        // is gone.
        if (!Templates::Has(path)) Templates::Register(path, [boat](GameObject& root) { BuildPlayerBoat(root, boat); });
    }
    for (int k = 0; k < static_cast<int>(std::size(kAiBoats)); ++k) {
        const std::string path = std::string("AIVehicles/") + kAiBoats[k];
        const std::string name = kAiBoats[k];
        if (!Templates::Has(path))
            Templates::Register(path, [name, k](GameObject& root) { BuildAiBoat(root, name, k); });
    }
    if (!Templates::Has(kRacerNameTemplate))
        Templates::Register(kRacerNameTemplate, [](GameObject& root) {
            auto* label = root.AddComponent<WorldLabel>();
            label->pixelSize = 22.f;  // drawn over the racer, fading out far away, never on another tag
            label->referenceHeight = 720.f;
            label->fadeStart = 40.f;
            label->fadeEnd = 120.f;
            label->keepClear = true;
            root.AddComponent<platform::RacerNameTag>();
        });
    if (!Templates::Has(kPlayerPointerTemplate))
        Templates::Register(kPlayerPointerTemplate, [](GameObject& root) {
            BuildPointer(root, {1.f, 0.8f, 0.f, 1.f});
        });
    if (!Templates::Has(kOpponentPointerTemplate))
        Templates::Register(kOpponentPointerTemplate, [](GameObject& root) {
            BuildPointer(root, {0.9f, 0.15f, 0.1f, 1.f});
        });
}

}  // namespace scenes
