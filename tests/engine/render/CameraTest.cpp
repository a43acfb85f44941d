// Which camera draws: the active one with the highest depth, the first in the
// scenes' order among equals; switched-off and destroyed cameras drop out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/SceneHarness.h"

using namespace engine;

TEST(CameraMain, HighestDepthThenSceneOrderAmongActiveCameras) {
    testing_support::SceneHarness harness;
    Camera *a = nullptr, *b = nullptr, *c = nullptr;
    harness.Build([&] {
        a = harness.Create("a")->AddComponent<Camera>();
        b = harness.Create("b")->AddComponent<Camera>();
        c = harness.Create("c")->AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(), a);  // all at depth 0: the first in the scene
    c->depth = 2.f;
    EXPECT_EQ(Camera::main(), c);
    c->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    c->SetEnabled(true);
    Destroy(c->gameObject());
    harness.Step(1);
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
