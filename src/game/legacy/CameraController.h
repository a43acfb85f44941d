#pragma once
// Which race camera is on: 0 the far camera, 1 the player camera, 2 the side
// camera (found by the tag "sidecam"). The far camera is chosen 0.4 s after
// start; the camera-change button cycles 0 -> 1 -> 2 -> 0; 10 s after start
// the far camera is chosen once more unless the intro was skipped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraController : public engine::Component {
public:
    CameraController();

    engine::Ref<engine::GameObject> PlayerCam, FarCam, SideCam;
    // The selected camera, shared by every controller (and read by the jump pads).
    static int counter;
    bool SkipBtnPressBool = false;

    void CameraChange_Click();
    void SkipBtn_Click() { SkipBtnPressBool = true; }
    void SideCamInitialised();
    void CamSettings();
    void CameraActive();

    void OnFirstActive() override;

private:
    void Select(int which);
};

}  // namespace game
