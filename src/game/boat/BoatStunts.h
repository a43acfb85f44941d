#pragma once
// What a respawn asks of a boat's stunt components: whichever of PLayerCol,
// SplineRampInfinity and SplineRampJetski the boat carries lets go of its
// rail, ends its stunts and frees the body, so nothing pulls the boat back
// to where it was.
namespace engine {
class GameObject;
}

namespace game {

class BoatStunts {
public:
    static void ClearForRespawn(engine::GameObject* boat);
};

}  // namespace game
