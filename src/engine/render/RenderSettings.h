#pragma once
// Scene-wide look: sky colours, ambient light and linear distance fog.
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
    Vector3 skyColor{0.52f, 0.74f, 0.93f};  // at the horizon
    Vector3 skyZenithColor{0.22f, 0.45f, 0.80f};
    Vector3 ambientLight{0.42f, 0.46f, 0.52f};
    bool fog = true;
    Vector3 fogColor{0.68f, 0.80f, 0.90f};
    float fogStartDistance = 180.f;
    float fogEndDistance = 900.f;

    static RenderSettings& Get();
    static void Reset();
};

}  // namespace engine
