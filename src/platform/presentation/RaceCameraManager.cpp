/*
 * Switches between two camera objects through Select. The status methods read the objects' own
 * active flags rather than a stored choice, so they also reflect changes made elsewhere. An unset
 * camera is skipped and reads as inactive.
 */
#include "platform/presentation/RaceCameraManager.h"

#include "engine/core/GameObject.h"

namespace platform {

void RaceCameraManager::Select(bool grid) {
    // Switch the old one off first so two listeners never overlap.
    if (grid && playerCamera) playerCamera->SetActive(false);
    if (!grid && startingGridCamera) startingGridCamera->SetActive(false);
    if (grid && startingGridCamera) startingGridCamera->SetActive(true);
    if (!grid && playerCamera) playerCamera->SetActive(true);
}

void RaceCameraManager::ActivateStartingGridCamera() { Select(true); }
void RaceCameraManager::ActivatePlayerCamera() { Select(false); }

bool RaceCameraManager::startingGridActive() const { return startingGridCamera && startingGridCamera->activeSelf(); }
bool RaceCameraManager::playerActive() const { return playerCamera && playerCamera->activeSelf(); }

}  // namespace platform
