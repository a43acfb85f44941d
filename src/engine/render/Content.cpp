/*
 * Builds the named meshes, materials, rider seats and sprites once and then serves them by name.
 * The first call that reaches Lib runs BuildLibrary, which fills the maps of one Library; later
 * calls only look things up. Meshes and sprites are handed out as shared pointers, while material
 * lists are copied. AddModel joins a mesh with its materials under the same name and puts both on
 * an object.
 */
#include "engine/render/Content.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/ContentHud.h"
#include "engine/render/ContentLife.h"
#include "engine/render/ContentRider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/ContentParts.h"

namespace engine {

namespace {

using namespace content_parts;

// meshes and materials are filled as pairs by Add and share their keys; riders holds only the
// boats' seats, so most meshes have no entry there.
struct Library {
    std::map<std::string, MeshPtr> meshes;
    std::map<std::string, Vector3> riders;
    std::map<std::string, std::vector<Material>> materials;
    std::map<std::string, TexturePtr> sprites;
};

// Registers a mesh with its default materials, listed in the order of the mesh's slots. A name
// used twice keeps the later mesh and list.
void Add(Library& lib, const std::string& name, MeshPtr mesh, std::vector<Material> mats) {
    lib.meshes[name] = std::move(mesh);
    lib.materials[name] = std::move(mats);
}

// The order matters: the AI boats reuse hulls already in the map. Nothing called from here may go
// through Lib, as its static is still being initialised; FlagNames is fine because it has a static
// of its own.
Library BuildLibrary() {
    Library lib;
    const V4 paints[8][2] = {
        {Rgb255(220, 40, 40), Rgb255(250, 250, 250)}, {Rgb255(250, 200, 30), Rgb255(30, 30, 30)},
        {Rgb255(30, 110, 220), Rgb255(250, 140, 20)}, {Rgb255(240, 240, 240), Rgb255(220, 30, 60)},
        {Rgb255(40, 160, 80), Rgb255(240, 220, 60)},  {Rgb255(245, 245, 240), Rgb255(20, 60, 130)},
        {Rgb255(250, 110, 20), Rgb255(40, 40, 40)},   {Rgb255(50, 50, 60), Rgb255(0, 220, 200)},
    };
    // Boat numbers start at 1 and the paint table at 0, so Boat1 takes row 0: the first colour is
    // the paint, the second the accent.
    for (int i = 1; i <= 8; ++i) {
        const BoatModel boat = Boat(i);
        Add(lib, "Boat" + std::to_string(i), boat.mesh, BoatMaterials(paints[i - 1][0], paints[i - 1][1]));
        lib.riders["Boat" + std::to_string(i)] = boat.rider;
    }
    const BoatModel jetSki = JetSki();
    const MeshPtr jet = jetSki.mesh;
    // Both names stand for one model, so they share the seat, the mesh and equal materials.
    lib.riders["Boat9"] = lib.riders["JetSki"] = jetSki.rider;
    std::vector<Material> jetMats{Mat(Rgb255(30, 200, 90), 0.5f), Mat(Rgb255(20, 20, 24), 0.4f),
                                  Mat(Rgb255(40, 40, 45), 0.1f), Mat(Rgb255(30, 60, 160), 0.2f),
                                  Mat(Rgb255(240, 240, 240), 0.7f)};
    Add(lib, "Boat9", jet, jetMats);
    Add(lib, "JetSki", jet, jetMats);
    const V4 ai[4] = {Rgb255(150, 50, 200), Rgb255(0, 170, 170), Rgb255(200, 90, 140), Rgb255(120, 120, 130)};
    for (int i = 1; i <= 4; ++i) {
        // AI boats 1, 2, 3 and 4 use hulls Boat1, Boat3, Boat5 and Boat7. Each shares the player
        // hull's mesh and seat and differs only in its materials. The hull must exist by now,
        // since operator[] would quietly insert an empty mesh for a missing name.
        const std::string hull = "Boat" + std::to_string(i == 4 ? 7 : i * 2 - 1);
        Add(lib, "AIBoat" + std::to_string(i), lib.meshes[hull], BoatMaterials(ai[i - 1], Rgb255(240, 240, 240)));
        lib.riders["AIBoat" + std::to_string(i)] = lib.riders[hull];
    }
    const BoatModel traffic = TrafficBoat();
    Add(lib, "TrafficBoat", traffic.mesh, BoatMaterials(Rgb255(40, 90, 160), Rgb255(250, 250, 250)));
    lib.riders["TrafficBoat"] = traffic.rider;
    Add(lib, "Ramp", Ramp("Ramp", 14.f, 7.f, 3.f), {Mat(Rgb255(240, 160, 30)), Mat(Rgb255(40, 40, 45))});
    Add(lib, "RampSmall", Ramp("RampSmall", 8.f, 5.f, 1.6f), {Mat(Rgb255(240, 200, 40)), Mat(Rgb255(40, 40, 45))});
    Add(lib, "Rail", Rail(), {Mat(Rgb255(200, 210, 220), 0.9f), Mat(Rgb255(60, 60, 70))});
    Add(lib, "Buoy", Buoy(), {Mat(Rgb255(230, 40, 30)), Mat(Rgb255(245, 245, 245)), Mat(Rgb255(255, 220, 60))});
    Add(lib, "CourseMarker", CourseMarker(),
        {Mat(Rgb255(255, 120, 0)), Mat(Rgb255(250, 250, 250)), Mat(Rgb255(60, 60, 60))});
    {
        Material wood = Mat(kWhite, 0.05f);
        wood.texture = Tex("crate", CrateWood);
        Add(lib, "Crate", Crate(), {wood});
        // The sprite and the crate's material share one texture, so it is made only once.
        lib.sprites["crate"] = wood.texture;
    }
    Add(lib, "Ring", Ring(), {Mat(Rgb255(255, 200, 40), 0.8f)});
    Add(lib, "Island", Island(),
        {Mat(Rgb255(225, 205, 150), 0.05f), Mat(Rgb255(70, 150, 60), 0.05f), Mat(Rgb255(120, 85, 50)),
         Mat(Rgb255(40, 130, 50))});
    Add(lib, "Rock", Rock("Rock", 0x50C4u, 4.f), {Mat(Rgb255(120, 115, 110), 0.05f)});
    Add(lib, "ShoreRock1", Rock("ShoreRock1", 0x51A3u, 2.2f), {Mat(Rgb255(105, 100, 96), 0.05f)});
    Add(lib, "ShoreRock2", Rock("ShoreRock2", 0x77E1u, 6.5f), {Mat(Rgb255(128, 120, 108), 0.05f)});
    Add(lib, "ShoreRock3", Rock("ShoreRock3", 0x9B07u, 3.4f), {Mat(Rgb255(92, 96, 100), 0.05f)});
    {
        Material banner = Mat(kWhite, 0.1f);
        banner.texture = Tex("checker", Checker);
        // Shared with the arch's banner, in the same way as the crate's wood.
        lib.sprites["checker"] = banner.texture;
        Add(lib, "FinishArch", FinishArch(), {Mat(Rgb255(220, 30, 40)), banner, Mat(Rgb255(250, 250, 250))});
    }
    Add(lib, "JumpPad", Pad("JumpPad"), {Mat(Rgb255(40, 40, 50)), Mat(Rgb255(60, 230, 90))});
    {
        auto nitroMats = std::vector<Material>{Mat(Rgb255(30, 30, 60)), Mat(Rgb255(40, 200, 255))};
        // Only the second slot glows; the list is a named variable so that this can be set before
        // it is stored.
        nitroMats[1].emission = 0.8f;
        Add(lib, "NitroPad", Pad("NitroPad"), nitroMats);
    }
    Add(lib, "NitroFlame", NitroFlame(), NitroFlameMaterials());
    Add(lib, "SprayFan", SprayFan(), SprayFanMaterials());
    {
        MeshBuilder cube("Cube", 1);
        cube.Box({0.f, 0.f, 0.f}, Vector3(1.f), 0);
        Add(lib, "Cube", cube.Build(), {Mat(kWhite)});
        MeshBuilder sph("Sphere", 1);
        sph.Sphere({0.f, 0.f, 0.f}, Vector3(0.5f), 0, 8, 14);
        Add(lib, "Sphere", sph.Build(), {Mat(kWhite)});
        MeshBuilder cyl("Cylinder", 1);
        cyl.Cylinder({0.f, 0.f, 0.f}, 0.5f, 2.f, 14, 0);
        Add(lib, "Cylinder", cyl.Build(), {Mat(kWhite)});
        MeshBuilder pl("Plane", 1);
        pl.Quad({-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}, 0, {0.f, -1.f, 0.f});
        Add(lib, "Plane", pl.Build(), {Mat(kWhite)});
    }

    lib.sprites["panel"] = Tex("panel", Panel);
    lib.sprites["button"] = Tex("button", Button);
    lib.sprites["buttonRound"] = Tex("buttonRound", [] {
        Bitmap round(64, 64);
        round.Paint(Rgb255(250, 150, 30), [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 30); });
        // Taking the absolute distance to a circle and subtracting 1 turns the disc into a ring 2
        // pixels wide, from radius 27 to 29, just inside the orange disc's edge at 30.
        round.Paint(V4(1.f, 1.f, 1.f, 0.8f),
                    [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 32, 32, 28)) - 1.f; });
        return round;
    });
    lib.sprites["white"] = std::make_shared<Texture>("white", Bitmap(4, 4, Rgba{255, 255, 255, 255}), false);
    lib.sprites["particle"] = Tex("particle", Particle);
    // Each name is both the sprite's key and the picture Icon draws. The lambda holds its own
    // string, so it does not depend on the loop variable.
    for (const char* icon :
         {"coin", "star", "settings", "sound", "music", "vibration", "pause", "play",  "home", "restart",
          "next", "back", "left",     "right", "close", "check",     "lock",  "video", "gift", "trophy"})
        lib.sprites[icon] = Tex(icon, [name = std::string(icon)] { return Icon(name); });
    // substr(5) drops the "flag_" prefix: "flag_en" asks for the flag "en".
    for (const std::string& f : Content::FlagNames())
        lib.sprites[f] = Tex(f, [code = f.substr(5)] { return Flag(code); });
    lib.sprites["steeringWheel"] = Tex("steeringWheel", SteeringWheel);
    lib.sprites["pedalGas"] = Tex("pedalGas", [] { return Pedal(true); });
    lib.sprites["pedalBrake"] = Tex("pedalBrake", [] { return Pedal(false); });
    lib.sprites["nitroGauge"] = Tex("nitroGauge", [] { return NitroGauge(false); });
    lib.sprites["nitroFill"] = Tex("nitroFill", [] { return NitroGauge(true); });
    // badge + 5 skips "count", so "count3" draws "3" and "countGo" gives "Go", which is drawn as
    // "GO".
    for (const char* badge : {"count3", "count2", "count1", "countGo"})
        lib.sprites[badge] =
            Tex(badge, [what = std::string(badge + 5)] { return CountdownBadge(what == "Go" ? "GO" : what); });
    // The materials are moved out of each item, so the item must not be used for them afterwards.
    for (ContentRider::Item& e : ContentRider::Meshes()) Add(lib, e.name, e.mesh, std::move(e.materials));
    // These calls get the library's own maps, so what they add is found by the same lookups.
    AddLifeContent(lib.meshes, lib.materials, lib.sprites);
    AddHudSprites(lib.sprites);
    return lib;
}

// The static is built on the first call and lives until the program ends; C++ makes other threads
// wait while it is being built.
Library& Lib() {
    static Library lib = BuildLibrary();
    return lib;
}

}  // namespace

// The names double as sprite keys, and BuildLibrary cuts five characters off each, so a new entry
// must start with "flag_".
const std::vector<std::string>& Content::FlagNames() {
    static const std::vector<std::string> names{"flag_en", "flag_zh", "flag_de", "flag_es",
                                                "flag_fr", "flag_hi", "flag_ja", "flag_pt"};
    return names;
}

// Calling this at start-up moves the cost of building away from the first lookup; a second call
// builds nothing.
void Content::Build() { (void)Lib(); }

// Uses find instead of operator[], so an unknown name gives null without adding an entry to the
// map. The other lookups do the same.
MeshPtr Content::Mesh(const std::string& name) {
    auto& m = Lib().meshes;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

TexturePtr Content::Sprite(const std::string& name) {
    auto& s = Lib().sprites;
    auto it = s.find(name);
    return it == s.end() ? nullptr : it->second;
}

std::optional<Vector3> Content::RiderSeat(const std::string& meshName) {
    auto& r = Lib().riders;
    auto it = r.find(meshName);
    return it == r.end() ? std::nullopt : std::optional<Vector3>(it->second);
}

// Returns a copy, so a caller can recolour its list without changing the defaults; textures in it
// are still shared.
std::vector<Material> Content::Materials(const std::string& meshName) {
    auto& m = Lib().materials;
    auto it = m.find(meshName);
    return it == m.end() ? std::vector<Material>{} : it->second;
}

// std::map keeps its keys sorted, so the names come in character order, not in the order they were
// added: "AIBoat1" precedes "Boat1".
std::vector<std::string> Content::MeshNames() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Lib().meshes) out.push_back(k);
    return out;
}

std::vector<std::string> Content::SpriteNames() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Lib().sprites) out.push_back(k);
    return out;
}

// An unknown mesh name still adds a renderer, with a null mesh and no materials; only the null
// object is turned away here.
MeshRenderer* Content::AddModel(GameObject* object, const std::string& meshName) {
    if (!object) return nullptr;
    return object->AddComponent<MeshRenderer>(Mesh(meshName), Materials(meshName));
}

}  // namespace engine
