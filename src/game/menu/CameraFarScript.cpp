/*
 * Picks one of three far clipping distances by platform and memory and writes it to the camera on
 * each activation.
 */
#include "game/menu/CameraFarScript.h"

#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

float CameraFarScript::FarFor(int memoryMb) {
    const Platform p = Device::platform();
    const bool android = p == Platform::Android;
    if (android) {
        SetMinFar = 140.f, SetMidFar = 200.f, SetMaxFar = 300.f;
    } else if (p == Platform::IPhone || p == Platform::Editor) {
        SetMinFar = 170.f, SetMidFar = 400.f, SetMaxFar = 500.f;
    } else {
        // The negative value tells OnActivate to leave the camera's own distance alone.
        return -1.f;
    }
    // A size of zero or less counts as plenty. 1024 MB gives 140 on Android and 400 on iPhone;
    // 1500 MB gives 200 and 400.
    if (memoryMb <= 0 || memoryMb > 2000) return SetMaxFar;
    if (memoryMb <= 512) return SetMinFar;
    if (memoryMb <= 1024) return android ? SetMinFar : SetMidFar;
    return SetMidFar;
}

void CameraFarScript::OnFirstActive() {
    ReportUnwired(*this, "CameraFarScript", {Wire::Of("Camera", GetComponent<Camera>())});
}

void CameraFarScript::OnActivate() {
    const float far = FarFor(Device::systemMemorySize());
    if (far < 0.f) return;
    if (auto* camera = GetComponent<Camera>()) camera->farClipPlane = far;
}

}  // namespace game
