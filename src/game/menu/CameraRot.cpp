/*
 * Turns mouse movement into the pivot's heading and the follow camera's height while clicked is
 * set.
 */
#include "game/menu/CameraRot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

void CameraRot::OnFirstActive() {
    ReportUnwired(*this, "CameraRot",
                  {Wire::Of("CarCamObj", CarCamObj), Wire::Of("SmoothFollowCamera", SmoothFollowCamera)});
    yAxis = 1.f;
    xSpeed = 65.f;
    yspeed = 10.f;
}

void CameraRot::OnAfterFrame() {
    if (!CarCamObj) return;
    if (!clicked) {
        // Copying the heading while idle lets the next drag start from where the pivot stands,
        // without a jump.
        xAxis = CarCamObj->transform().eulerAngles().y;
        return;
    }
    const float dt = Time::deltaTime();
    // With dt at 0.02, an axis value of 1 turns the pivot by 1.3 degrees.
    xAxis += Input::GetAxis("Mouse X") * xSpeed * dt;
    yAxis -= Input::GetAxis("Mouse Y") * yspeed * dt;
    CarCamObj->transform().SetEulerAngles({0.f, xAxis, 0.f});
    yAxis = Mathf::Clamp(yAxis, 0.f, 2.f);
    if (SmoothFollowCamera) SmoothFollowCamera->height = yAxis;
}

}  // namespace game
