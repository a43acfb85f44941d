#pragma once
// Dragging on the garage's drag area orbits the showcase camera around the
// boat and raises or lowers it (dragging up lowers it).
#include "engine/core/Component.h"
#include "game/menu/SmoothFollowMenu.h"

namespace game {

class CameraRot : public engine::Component {
public:
    bool clicked = false;
    float xAxis = 0.f;
    float yAxis = 1.f;
    engine::Ref<SmoothFollowMenu> SmoothFollowCamera;
    engine::Ref<engine::GameObject> CarCamObj;  // the orbit pivot
    float xSpeed = 65.f;
    float yspeed = 10.f;

    void OnFirstActive() override;
    void OnAfterFrame() override;
    void Click1() { clicked = true; }
    void click2() { clicked = false; }
};

}  // namespace game
