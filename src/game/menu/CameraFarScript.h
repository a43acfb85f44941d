#pragma once
// Sets a camera's far clipping distance from the platform and the device's
// memory, so weaker devices draw less of the course.
#include "engine/core/Component.h"

namespace game {

class CameraFarScript : public engine::Component {
public:
    float SetMaxFar = 300.f;
    float SetMidFar = 200.f;
    float SetMinFar = 100.f;

    void OnActivate() override;
    void OnFirstActive() override;
    // The far distance for a memory size in MB, after the platform's
    // distances are set; negative when the platform changes nothing.
    float FarFor(int memoryMb);
};

}  // namespace game
