#pragma once
// The procedural content library: every mesh and sprite the game shows,
// built from code and fixed seeds at start-up (no art files), the same on
// every run and without a GL context. Looked up by name.
//
// Meshes: "Boat1".."Boat8" (powerboats), "Boat9"/"JetSki" (jet ski with its
// rider), "AIBoat1".."AIBoat4", "TrafficBoat", "Ramp", "RampSmall", "Rail",
// "Buoy", "CourseMarker", "Crate", "Ring", "Island", "Rock",
// "ShoreRock1".."ShoreRock3", "FinishArch", "JumpPad", "NitroPad", "Cube",
// "Sphere", "Cylinder", "Plane".
// Boat slots: 0 paint, 1 accent, 2 deck, 3 glass, 4 metal (jet ski: 0 paint,
// 1 accent, 2 seat, 3 rider suit, 4 helmet). The boats are lofted V-hulls of
// about their racing bodies' size, bow along +Z; each knows where its rider
// sits (RiderSeat).
//
// Sprites: "panel", "button", "buttonRound", "white", "particle", "crate",
// "checker", icons ("coin", "star", "settings", "sound", "music", "vibration",
// "pause", "play", "home", "restart", "next", "back", "left", "right",
// "close", "check", "lock", "video", "gift", "trophy"), flags of the eight
// languages ("flag_en", "flag_zh", "flag_de", "flag_es", "flag_fr",
// "flag_hi", "flag_ja", "flag_pt"), "steeringWheel", "pedalGas",
// "pedalBrake", "nitroGauge", "nitroFill", the countdown pictures "count3",
// "count2", "count1", "countGo".
//
// Particle effects: "NitroFlames" (a burning nitro's exhaust), with the
// mesh "NitroFlame" (a glowing cone along -Z, slot 0 flame, 1 core); the
// see-through "SprayFan" a boat throws up behind its stern (along -Z).
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;
class MeshRenderer;
class ParticleSystem;

class Content {
public:
    // Builds everything (done on first use otherwise).
    static void Build();
    static MeshPtr Mesh(const std::string& name);       // empty when unknown
    static TexturePtr Sprite(const std::string& name);  // empty when unknown
    static std::vector<Material> Materials(const std::string& meshName);
    // Where a rider's root goes on the named boat (ContentRider's rider sits
    // on its seat there); empty for a mesh without a seat.
    static std::optional<Vector3> RiderSeat(const std::string& meshName);
    static std::vector<std::string> MeshNames();
    static std::vector<std::string> SpriteNames();
    // Adds a MeshRenderer with the named mesh and its default materials.
    static MeshRenderer* AddModel(GameObject* object, const std::string& meshName);
    // Gives `system` the look of the named effect; false when unknown.
    static bool ApplyEffect(const std::string& name, ParticleSystem& system);
    // The languages' flags in the order of the language index.
    static const std::vector<std::string>& FlagNames();
};

}  // namespace engine
