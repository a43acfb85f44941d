/*
 * Checks the water's height and normal, first with the default settings and then with a swell,
 * sampled at 400 places and times.
 */
#include "PhysicsFixture.h"

namespace physics_test {

TEST_F(PhysicsTest, WaterIsFlatByDefaultAndItsSwellRepeatsExactly) {
    EXPECT_EQ(Water::HeightAt(12.f, -40.f), 0.f);
    EXPECT_EQ(Water::NormalAt(3.f, 4.f), Vec3::up);
    Water::Settings s;
    s.level = 2.f;
    s.swellHeight = 0.3f;
    Water::Configure(s);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 400; ++i) {
        const float h = Water::HeightAt(i * 1.7f, i * -0.9f, i * 0.25f);
        lo = std::min(lo, h);
        hi = std::max(hi, h);
        EXPECT_EQ(h, Water::HeightAt(i * 1.7f, i * -0.9f, i * 0.25f));
    }
    // The swell may move the surface by at most its height either way: 2 - 0.3 = 1.7 and 2 + 0.3 =
    // 2.3.
    EXPECT_GE(lo, 1.7f);
    EXPECT_LE(hi, 2.3f);
    EXPECT_GT(hi - lo, 0.3f);                       // it does move
    EXPECT_GT(Water::NormalAt(1.f, 1.f).y, 0.95f);  // gently
}

}  // namespace physics_test
