#pragma once
// Fits a boat's root object with what its drive component needs: a body of
// the handling's mass with the player boats' normal drag 0.05, and a box hull
// collider on a child "Hull" sized to the handling. Scene builders and tests
// use it before adding the drive component.
#include "platform/vehicle/BoatHandling.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace platform {

engine::Rigidbody* RigHull(engine::GameObject& root, const BoatHandling& handling);

}  // namespace platform
