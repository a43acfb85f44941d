// The math helpers and the random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

using namespace engine;

TEST(Math, EulerAnglesRoundTripInTheGameConvention) {
    struct Row {
        Vector3 euler;
    };
    const Row rows[] = {{{0, 0, 0}}, {{0, 90, 0}}, {{30, 45, 60}}, {{350, 10, 5}}, {{0, 270, 180}}, {{80, 200, 300}}};
    for (const auto& r : rows) {
        // Different angle triples can name the same rotation, so the rotations are compared, not
        // the numbers. Less than 0.01 degrees may lie between them.
        const Vector3 back = Quat::ToEuler(Quat::Euler(r.euler));
        const Quaternion q1 = Quat::Euler(r.euler), q2 = Quat::Euler(back);
        EXPECT_LT(Quat::Angle(q1, q2), 0.01f) << r.euler.x << "," << r.euler.y << "," << r.euler.z;
        // Angles come back in the range from 0 up to but not including 360, so an input of -90
        // reads as 270.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        // The single-angle functions must match the full conversion exactly, not just closely, so
        // that callers can swap one for the other.
        EXPECT_EQ(Quat::ToEulerY(q1), back.y);
        EXPECT_EQ(Quat::ToEulerZ(q1), back.z);
    }
    // Nose straight down (the locked case): the single angles agree too.
    const Quaternion down = Quat::Euler(90, 40, 0);
    // At a pitch of 90 degrees yaw and roll turn about the same line, so the 40 degrees can be
    // split between them in many ways. Only agreement between the functions is asked for, not the
    // value 40.
    EXPECT_EQ(Quat::ToEulerY(down), Quat::ToEuler(down).y);
    EXPECT_EQ(Quat::ToEulerZ(down), Quat::ToEuler(down).z);
    // Yaw grows clockwise seen from above: 90 degrees turns forward into +X.
    const Vector3 f = Quat::Euler(0, 90, 0) * Vec3::forward;
    EXPECT_NEAR(f.x, 1.f, 1e-6);
    // Positive pitch points the nose down.
    EXPECT_LT((Quat::Euler(30, 0, 0) * Vec3::forward).y, 0.f);
    EXPECT_NEAR(Quat::ToEuler(Quat::Euler(0, -90, 0)).y, 270.f, 1e-3);
}

TEST(Math, ScalarHelpers) {
    // The fraction is clamped to 1, so 2 gives the end value 10 and not 20.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would mean dividing by zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0.f);
    // The way from 350 to 10 is the short one, 20 degrees forward. Half of it gives 350 + 10 =
    // 360, which is not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // Only 1 is left to go, less than the step of 3, so the result stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2. std::round would give 3 for 2.5.
    const float halves[][2] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
    for (auto& r : halves) EXPECT_EQ(Mathf::Round(r[0]), r[1]) << r[0];
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const float n = Mathf::PerlinNoise(i * 0.37f, i * 0.11f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_GT(hi - lo, 0.5f);  // it varies
    EXPECT_EQ(Mathf::PerlinNoise(3.2f, 7.7f), Mathf::PerlinNoise(3.2f, 7.7f));
}

TEST(Math, VectorsAndRotations) {
    EXPECT_NEAR(Math3::Angle({1, 0, 0}, {0, 0, 1}), 90.f, 1e-4);
    const Quaternion look = Quat::LookRotation({1, 0, 1});
    EXPECT_NEAR(Quat::ToEuler(look).y, 45.f, 1e-3);
    const Quaternion half = Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Quat::ToEuler(half).y, 45.f, 1e-3);
    // The fraction 3 is clamped to 1, so the turn ends at 90 degrees and does not run on to 270.
    const Quaternion clamped = Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 3.f);
    EXPECT_NEAR(Quat::ToEuler(clamped).y, 90.f, 1e-3);
    Transform t(nullptr);
    t.Rotate({0, 90, 0});
    t.Rotate({30, 0, 0});  // about its own (turned) X axis
    // The first turn points forward along +X. Pitching 30 degrees about the turned axis lowers the
    // nose and leaves x at cos 30, about 0.866; about the world X axis, forward would not move and
    // x would stay 1.
    EXPECT_NEAR(t.forward().x, std::cos(30 * Mathf::Deg2Rad), 1e-5);
    EXPECT_LT(t.forward().y, 0.f);
}

TEST(RandomGen, RangesAndSeeding) {
    Random::InitState(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // upper bound excluded
        sawLow |= v == 0;
        sawHigh |= v == 2;
        const float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        // Unlike the whole-number form, the float form may return its upper bound.
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    const int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomGen, TheCosmeticSequenceLeavesTheMainOneAsItWas) {
    Random::InitState(7);
    // The two draws happen in the order written, since each declarator is complete before the next
    // begins.
    const int first = Random::Range(0, 1000000), second = Random::Range(0, 1000000);
    Random::InitState(7);
    std::vector<int> looks;
    for (int i = 0; i < 50; ++i) looks.push_back(Random::CosmeticRange(0, 5));
    EXPECT_EQ(Random::Range(0, 1000000), first);
    EXPECT_EQ(Random::Range(0, 1000000), second);
    EXPECT_EQ(*std::min_element(looks.begin(), looks.end()), 0);
    EXPECT_EQ(*std::max_element(looks.begin(), looks.end()), 4);
    Random::InitState(7);
    // InitState restarts the cosmetic sequence too, so the same seed repeats all 50 values.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::CosmeticRange(0, 5), looks[static_cast<size_t>(i)]);
    EXPECT_EQ(Random::CosmeticRange(3, 3), 3);
}
