// Which camera draws: the active one with the highest depth, the first in the
// scenes' order among equals; switched-off and destroyed cameras drop out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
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

// The sun and the sea: the first active and enabled one in the scenes'
// order (not in the order they were made), whichever drop out.
template <class T>
class MainOfKindTest : public ::testing::Test {};
using MainKinds = ::testing::Types<engine::Light, engine::WaterSurface>;
TYPED_TEST_SUITE(MainOfKindTest, MainKinds);

TYPED_TEST(MainOfKindTest, FirstActiveInTheScenesOrder) {
    testing_support::SceneHarness harness;
    TypeParam *early = nullptr, *late = nullptr;
    harness.Build([&] {
        GameObject* first = harness.Create("first");
        GameObject* second = harness.Create("second");
        late = second->template AddComponent<TypeParam>();  // made first, listed second
        early = harness.Create("child", first)->template AddComponent<TypeParam>();
    });
    EXPECT_EQ(TypeParam::main(), early);
    early->SetEnabled(false);
    EXPECT_EQ(TypeParam::main(), late) << "the only one left on";
    early->SetEnabled(true);
    late->gameObject()->SetActive(false);
    EXPECT_EQ(TypeParam::main(), early);
    Destroy(early->gameObject());
    harness.Step(1);
    EXPECT_EQ(TypeParam::main(), nullptr) << "the other is switched off";
    late->gameObject()->SetActive(true);
    EXPECT_EQ(TypeParam::main(), late);
}
