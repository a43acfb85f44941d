#pragma once
// The garage camera: circles behind its target with damped heading and height.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SmoothFollowMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> targets;  // for the scene; not read here
    float distance = 10.f;
    float height = 5.f;
    float rotationDamping = 3.f;
    float heightDamping = 2.f;
    float wantedRotationAngle = 0.f;
    float wantedHeight = 0.f;

    void OnFirstActive() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;
};

}  // namespace game
