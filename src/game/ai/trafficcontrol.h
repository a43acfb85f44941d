#pragma once
// A trigger volume that switches a group of traffic boats: each pass of an
// object tagged "crowdcontroller" turns the group on when it was off and off
// when it was on, however many of that object's colliders enter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class trafficcontrol : public engine::Component {
public:
    bool trig = false;  // latched while the tagged object is inside
    engine::Ref<engine::GameObject> TrafficCars;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
