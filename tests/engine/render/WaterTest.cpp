// Water quality by device class, and the wave height that floating things read.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/WaterSurface.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// Builds a water surface in a scene and checks what it reports back. The parameterised cases store
// a LowerDvc preference, or leave it out, then compare the mode and texture size the component
// ends up with. A separate test samples HeightAt at many points and bounds the results by
// waveHeight.
struct ClassCase {
    bool stored;
    int lowerDvc;
    WaterSurface::Mode mode;
    int textureSize;
};

class WaterClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(WaterClassTest, QualityFollowsTheStoredDeviceClass) {
    testing_support::SceneHarness h;
    const ClassCase c = GetParam();
    // Stored before Build adds the component, so the value is there when it picks its quality.
    // Cases with stored false skip the write.
    if (c.stored) PrefStore::SetInt("LowerDvc", c.lowerDvc);
    WaterSurface* w = nullptr;
    h.Build([&] { w = h.Create("Water")->AddComponent<WaterSurface>(); });
    EXPECT_EQ(w->mode(), c.mode);
    EXPECT_EQ(w->textureSize(), c.textureSize);
}

// Class 1 alone gives Simple, and 2 keeps Reflective at half the texture size. An unknown class
// such as 7 ends up like 0 and like no stored value.
INSTANTIATE_TEST_SUITE_P(Classes, WaterClassTest,
                         ::testing::Values(ClassCase{false, 0, WaterSurface::Mode::Reflective, 512},
                                           ClassCase{true, 1, WaterSurface::Mode::Simple, 128},
                                           ClassCase{true, 2, WaterSurface::Mode::Reflective, 256},
                                           ClassCase{true, 0, WaterSurface::Mode::Reflective, 512},
                                           ClassCase{true, 7, WaterSurface::Mode::Reflective, 512}),
                         [](const auto& i) {
                             // Class 0 occurs both stored and unset, so the prefix keeps the two
                             // test names distinct, as gtest requires.
                             return testing_support::ParamName(i.param.stored ? "stored" : "unset", "class",
                                                               i.param.lowerDvc);
                         });

TEST(WaterSurfaceTest, WavesMoveWithTimeAndStayWithinTheWaveHeight) {
    testing_support::SceneHarness h;
    WaterSurface* w = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("Water");
        g->transform().SetPosition({0.f, 2.f, 0.f});
        w = g->AddComponent<WaterSurface>();
    });
    EXPECT_FLOAT_EQ(w->level(), 2.f);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200; ++i) {
        // Time stays at 3 while the point moves out to (338.3, -179.1), so the spread comes from
        // position alone.
        const float v = w->HeightAt(static_cast<float>(i) * 1.7f, static_cast<float>(i) * -0.9f, 3.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The bounds are centred on zero although the object sits at height 2: HeightAt gives the
    // offset from level(), not a world height.
    EXPECT_LE(hi, w->waveHeight + 1e-4f);
    EXPECT_GE(lo, -w->waveHeight - 1e-4f);
    EXPECT_GT(hi - lo, w->waveHeight * 0.5f) << "the surface is not flat";
    EXPECT_NE(w->HeightAt(3.f, 4.f, 0.f), w->HeightAt(3.f, 4.f, 0.5f));
}

}  // namespace
