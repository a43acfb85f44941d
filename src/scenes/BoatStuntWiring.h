#pragma once
// The player boat's stunt set, rider and spray, the AI boats' riders, the
// crate impact effect, and the rails' look on the course.
//
// Which template carries which stunt component (so that every course volume
// acts on every boat the player can race):
//   boats 1-8:  SplineRampInfinity, PLayerCol
//   boat 9:     SplineRampInfinity, PLayerCol, SplineRampJetski
// each next to a spline follower, with a rider (Animator and
// BoatRacerAnimationController) and the speed spray (WaterEffcetControoler).
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

// Template path of the crate impact effect.
inline constexpr const char* kMetalEffectTemplate = "Effects/Metal_effect";

// The rider's poses on "AnimCounter": 1 accelerate, 2 lean left, 3 lean
// right, 4 brake (0 and any other value: the rest pose).
void AddRiderPoses(engine::GameObject& rider);

// Adds the stunt components, follower, rider and spray to a player boat.
void DressPlayerBoat(engine::GameObject& root, int boat);
// Adds a rider to an AI boat.
void DressAiBoat(engine::GameObject& root, const std::string& modelName);
// Registers the effect templates (once, or again after Templates::Clear).
void RegisterStuntTemplates();
// On a built level: the rails drawn along their splines, and the boat HUD's
// left and right buttons asking the rider to lean.
void WireLevelStunts();

}  // namespace scenes
