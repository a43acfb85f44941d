#pragma once
// Parks a floating prop's body while the player's boat is far away (nobody
// sees it bob there) and wakes it as the boat comes near, so a course full
// of props costs the simulation only the few around the player. Without a
// player's boat in the scene (the menu) props stay awake.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class PropSleep {
public:
    static constexpr float kAwakeDistance = 80.f;

    // Parks or wakes `body` (at `position`) by its distance from the player's
    // boat; true while awake.
    bool Update(engine::Rigidbody& body, const engine::Vector3& position);

private:
    engine::Ref<engine::GameObject> player_;
    int untilLookup_ = 0;  // calls before the next search for the boat
};

}  // namespace game
