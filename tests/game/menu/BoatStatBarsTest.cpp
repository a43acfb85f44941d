// The garage's bars come from the handling table: each a share of the best of
// the nine boats, so the best boat at a stat fills that bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/menu/BoatStatBars.h"
#include "platform/vehicle/BoatHandling.h"

namespace {

// Takes the best value of each stat from the handling table itself, so the expected bars move with
// the table instead of resting on fixed numbers.
TEST(BoatStatBars, SharesOfTheBestBoatFromTheHandlingTable) {
    float speed = 0.f, accel = 0.f, yaw = 0.f, grip = 0.f;
    for (int b = 1; b <= 9; ++b) {
        const platform::BoatHandling& h = platform::HandlingOf(b);
        speed = std::max(speed, h.maxSpeed);
        accel = std::max(accel, h.acceleration);
        yaw = std::max(yaw, h.yawRate);
        grip = std::max(grip, h.grip);
    }
    float fullest[3] = {0.f, 0.f, 0.f};
    for (int b = 1; b <= 9; ++b) {
        const platform::BoatHandling& h = platform::HandlingOf(b);
        const game::BoatStatBars bars = game::StatBarsOf(b);
        EXPECT_FLOAT_EQ(bars.speed, h.maxSpeed / speed) << b;
        EXPECT_FLOAT_EQ(bars.acceleration, h.acceleration / accel) << b;
        // Handling averages two shares: half the best yaw rate with the best grip gives 0.5 * (0.5
        // + 1) = 0.75.
        EXPECT_FLOAT_EQ(bars.handling, 0.5f * (h.yawRate / yaw + h.grip / grip)) << b;
        const float v[3] = {bars.speed, bars.acceleration, bars.handling};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(v[i], 0.f) << b;
            EXPECT_LE(v[i], 1.f) << b;
            fullest[i] = std::max(fullest[i], v[i]);
        }
    }
    // fullest[2] has no such check: the best yaw rate and the best grip may belong to different
    // boats, and then no handling bar reaches 1.
    EXPECT_FLOAT_EQ(fullest[0], 1.f);
    EXPECT_FLOAT_EQ(fullest[1], 1.f);
}

TEST(BoatStatBars, NoBarsForANumberThatIsNoBoat) {
    // Boats are numbered 1 to 9, so 0 and 10 lie just past either end.
    for (int b : {0, -1, 10}) {
        const game::BoatStatBars bars = game::StatBarsOf(b);
        EXPECT_EQ(bars.speed, 0.f) << b;
        EXPECT_EQ(bars.acceleration, 0.f) << b;
        EXPECT_EQ(bars.handling, 0.f) << b;
    }
}

}  // namespace
