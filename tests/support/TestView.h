#pragma once
// The view the drawing tests look through: a camera (at the origin looking
// along +Z unless placed), the sun they are lit by and, when asked, the sea.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
#include "support/SceneHarness.h"

namespace testing_support {

struct ViewPose {
    engine::Vector3 at, lookAt;
};

// Returns the camera's object.
inline engine::GameObject* AddTestView(SceneHarness& harness, std::optional<ViewPose> pose, bool sea) {
    engine::GameObject* cam = harness.Create("Main Camera");
    if (pose) {
        cam->transform().SetPosition(pose->at);
        cam->transform().LookAt(pose->lookAt);
    }
    cam->AddComponent<engine::Camera>();
    engine::GameObject* sun = harness.Create("Sun");
    sun->transform().SetEulerAngles({50.f, 30.f, 0.f});
    sun->AddComponent<engine::Light>();
    if (sea) harness.Create("Water")->AddComponent<engine::WaterSurface>();
    return cam;
}

}  // namespace testing_support
