/*
 * Adds the sense of speed to a race: view effects and sounds on the chase camera, and a wake on a
 * boat sized from its model.
 */
#include "scenes/SpeedFeelWiring.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Content.h"
#include "engine/render/Mesh.h"
#include "platform/vehicle/BoatSounds.h"
#include "platform/vehicle/BoatWake.h"
#include "platform/vehicle/ChaseCameraSpeed.h"
#include "platform/vehicle/WaterStreaks.h"

namespace scenes {

using namespace engine;

void AddSpeedView(GameObject& chaseCamera) {
    chaseCamera.AddComponent<platform::ChaseCameraSpeed>();
    chaseCamera.AddComponent<platform::WaterStreaks>();
}

// Includes the view effects, so a camera needs this or `AddSpeedView`, not both; calling both
// would add those components twice.
void AddSpeedFeel(GameObject& chaseCamera) {
    AddSpeedView(chaseCamera);
    auto* sounds = chaseCamera.AddComponent<platform::BoatSounds>();
    sounds->engineClip = AudioLibrary::Clip("EngineLoop2");
    sounds->jetSkiClip = AudioLibrary::Clip("JetSkiLoop");
    sounds->waterClip = AudioLibrary::Clip("WaterRush");
    sounds->splashClip = AudioLibrary::Clip("Splash");
}

void AddBoatWake(GameObject& boat, const std::string& modelName) {
    auto* wake = boat.AddComponent<platform::BoatWake>();
    // Without a mesh the wake keeps its own default sizes. A hull 2 wide gives a beam of 1.6; one
    // 0.9 wide would give 0.72 and is raised to 0.8.
    if (MeshPtr m = Content::Mesh(modelName)) {
        // As wide as the hull, from just inside its transom.
        wake->beam = std::max(0.8f, (m->boundsMax.x - m->boundsMin.x) * 0.8f);
        wake->sternOffset = m->boundsMin.z + 0.4f;
    }
}

}  // namespace scenes
