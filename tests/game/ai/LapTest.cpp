// AI boats lapping the shipped courses: one full lap by course distance,
// inside the lane except for brief moments.
#include "AiCourse.h"
#include "support/ParamNames.h"

namespace ai_test {

constexpr float kLevel1LapGoal = 60.f;  // s of game time for a lap of level 1
constexpr float kMaxOffLane = 3.f;      // s outside the lane in one lap
constexpr float kLapTimeout = 200.f;    // s before a lap counts as not done

struct LapResult {
    bool done = false;
    float time = 0.f;
    float offLane = 0.f;
    float worstOff = 0.f;
};

class AiLap : public AiCourse {
protected:
    LapResult DriveOneLap(int level, AiDifficulty d, Drive drive) {
        LoadLevel(level, 1, drive);
        Racer& r = boats.front();
        r.ai->SetDifficulty(d);
        RacingLine line(*course.circuit);
        LapWatch watch;
        watch.line = &line;
        watch.laneHalfWidth = course.root->GetComponent<scenes::CourseInfo>()->laneWidth / 2.f;
        watch.Update(r.root->transform().position(), 0.f);
        const float start = watch.covered;
        Start();
        LapResult out;
        const int maxFrames = static_cast<int>(kLapTimeout * 60.f);
        for (int f = 0; f < maxFrames; ++f) {
            harness.Step();
            watch.Update(r.root->transform().position(), harness.frameTime());
            if (watch.covered - start >= line.length()) {
                out.done = true;
                out.time = static_cast<float>(f + 1) * harness.frameTime();
                break;
            }
        }
        out.offLane = watch.offLaneTime;
        out.worstOff = watch.worstOff;
        return out;
    }
};

TEST_F(AiLap, LapsLevelOneInsideTheLaneWithCarPhysics) {
    const LapResult r = DriveOneLap(1, AiDifficulty::Meduim, Drive::Car);
    ASSERT_TRUE(r.done);
    EXPECT_LT(r.time, kLevel1LapGoal);
    EXPECT_LT(r.offLane, kMaxOffLane) << "worst " << r.worstOff << " m off the line";
}

TEST_F(AiLap, LapsLevelOneWithTheVehicleController) {
    const LapResult r = DriveOneLap(1, AiDifficulty::Hard, Drive::Vehicle);
    ASSERT_TRUE(r.done);
    EXPECT_LT(r.offLane, kMaxOffLane) << "worst " << r.worstOff << " m off the line";
}

}  // namespace ai_test

namespace ai_test {

// Every level at the medium difficulty, whose top speeds on the later levels
// are the highest: a lap by course distance, inside the lane.
class AiLapAllLevels : public AiLap, public ::testing::WithParamInterface<int> {};

TEST_P(AiLapAllLevels, LapsTheCourseInsideTheLane) {
    const LapResult r = DriveOneLap(GetParam(), AiDifficulty::Meduim, Drive::Car);
    ASSERT_TRUE(r.done);
    EXPECT_LT(r.offLane, kMaxOffLane) << "worst " << r.worstOff << " m off the line";
}

INSTANTIATE_TEST_SUITE_P(Levels, AiLapAllLevels, ::testing::Range(1, 13),
                         [](const auto& i) { return testing_support::ParamName("level", i.param); });

}  // namespace ai_test

namespace ai_test {

// A full grid of five AI boats on level 1: they see and pass each other
// with their rays, and every one laps inside the lane.
TEST_F(AiLap, AFullGridLapsLevelOneTogether) {
    constexpr int kBoats = 5;
    LoadLevel(1, kBoats);
    for (Racer& r : boats) r.ai->SetDifficulty(AiDifficulty::Hard);
    RacingLine line(*course.circuit);
    const float half = course.root->GetComponent<scenes::CourseInfo>()->laneWidth / 2.f;
    std::vector<LapWatch> watches(kBoats);
    std::vector<float> start(kBoats);
    for (int k = 0; k < kBoats; ++k) {
        watches[k].line = &line;
        watches[k].laneHalfWidth = half;
        watches[k].Update(boats[k].root->transform().position(), 0.f);
        start[k] = watches[k].covered;
    }
    Start();
    bool overtook = false;
    auto allDone = [&] {
        for (int k = 0; k < kBoats; ++k)
            if (watches[k].covered - start[k] < line.length()) return false;
        return true;
    };
    for (int f = 0; f < static_cast<int>(kLapTimeout * 60.f) && !allDone(); ++f) {
        harness.Step();
        for (int k = 0; k < kBoats; ++k) {
            watches[k].Update(boats[k].root->transform().position(), harness.frameTime());
            overtook = overtook || boats[k].ai->aiState == AiState::Overtaking;
        }
    }
    EXPECT_TRUE(allDone());
    EXPECT_TRUE(overtook);
    for (int k = 0; k < kBoats; ++k)
        EXPECT_LT(watches[k].offLaneTime, kMaxOffLane) << "boat " << k << " worst " << watches[k].worstOff;
}

}  // namespace ai_test
