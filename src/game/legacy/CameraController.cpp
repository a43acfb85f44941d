/*
 * Keeps one of three race cameras on, picked by index. First activation starts two timers: one
 * leads to finding the side camera and then selecting the far one, the other goes back to the far
 * one later unless the intro was skipped.
 */
#include "game/legacy/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

using namespace engine;

int CameraController::counter = 0;

CameraController::CameraController() {
    Bind("SideCamInitialised", &CameraController::SideCamInitialised);
    Bind("CamSettings", &CameraController::CamSettings);
    Bind("CameraActive", &CameraController::CameraActive);
}

void CameraController::OnFirstActive() {
    // The index is static and outlives this object, so a new controller has to reset it.
    counter = 0;
    Invoke("SideCamInitialised", 0.2f);
    Invoke("CameraActive", 10.f);
}

void CameraController::SideCamInitialised() {
    SideCam = GameObject::FindWithTag("sidecam");
    if (!SideCam) Log::Warning("CameraController: no object tagged sidecam");
    // Selecting waits until the side camera is looked up, so that it gets switched off as well.
    Invoke("CamSettings", 0.2f);
}

void CameraController::Select(int which) {
    SetActive(PlayerCam, which == 1);
    SetActive(FarCam, which == 0);
    SetActive(SideCam, which == 2);
}

void CameraController::CamSettings() { Select(0); }

void CameraController::CameraChange_Click() {
    counter = counter == 2 ? 0 : counter + 1;
    Select(counter);
}

void CameraController::CameraActive() {
    if (SkipBtnPressBool) return;
    counter = 0;
    Select(0);
}

}  // namespace game
