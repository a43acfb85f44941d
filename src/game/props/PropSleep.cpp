/*
 * Decides from the distance to the player's boat whether a prop's body sleeps; the result tells
 * the caller whether to go on moving it.
 */
#include "game/props/PropSleep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {
constexpr int kLookupEvery = 30;  // calls between searches while there is no boat
}

bool PropSleep::Update(Rigidbody& body, const Vector3& position) {
    // The counter starts at 0, so the first call searches at once; after a miss the next search
    // comes 30 calls later.
    if (!player_ && --untilLookup_ <= 0) {
        player_ = GameObject::FindWithTag("Player");
        untilLookup_ = kLookupEvery;
    }
    const GameObject* player = player_.get();
    const bool far = player && glm::length(player->transform().position() - position) > kAwakeDistance;
    body.sleeping = far;
    return !far;
}

}  // namespace game
