// Difficulty presets: sensitivities, noise seed, throttle wander and top
// speed by level (scene build index) and difficulty.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/ai/OpponentControl.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SceneHarness.h"

namespace ai_test {

using namespace engine;
using namespace game;

// Checks what choosing a difficulty writes to an AI driver and its drive. BoatIn loads a one-boat
// scene under a chosen build index, because the presets depend on the level as well as on the
// difficulty. SetDifficulty then draws random values, which the tests compare with the ranges in
// kRows over several seeds. Other tests pin the values that must stay untouched, the defaults
// before any preset is applied, and the separate draw of the wander rates.
class Difficulty : public ::testing::Test {
protected:
    // The registered scene builder captures this fixture, so it must not outlive it.
    ~Difficulty() override { SceneManager::ClearRegistry(); }

    // An AI boat in a scene of the given build index.
    OpponentControl* BoatIn(int buildIndex, bool carPhysics = true) {
        // A test may call this many times, so the scene of the call before is unregistered first.
        // The builder writes only one of car and vehicle; the other keeps its earlier value, which
        // is null in a fresh fixture.
        SceneManager::ClearRegistry();
        SceneManager::Register(buildIndex, "Scene" + std::to_string(buildIndex), [this, carPhysics](Scene&) {
            GameObject* g = World::Get().CreateObject("AI");
            platform::RigHull(*g, platform::AiHandling());
            if (carPhysics)
                car = g->AddComponent<platform::CarPhysics>();
            else
                vehicle = g->AddComponent<platform::VehicleController>();
            ai = g->AddComponent<OpponentControl>();
        });
        // The pointer returned below is set by the scene builder, so the switch has to be complete
        // before it is read.
        SceneManager::LoadScene(buildIndex);
        World::Get().SwitchSceneNow();
        return ai;
    }

    testing_support::SceneHarness harness;
    OpponentControl* ai = nullptr;
    platform::CarPhysics* car = nullptr;
    platform::VehicleController* vehicle = nullptr;
};

// One expected preset: w1 to w2 bounds the throttle wander and t1 to t2 the top speed of the car
// physics, both ends included.
struct Row {
    int buildIndex;
    AiDifficulty d;
    float w1, w2, t1, t2;
};

// Level N is build index N + 1; 13 (level 12) and 1 (not a level) take the last row.
const Row kRows[] = {
    {2, AiDifficulty::Easy, 0.99f, 1.f, 210.f, 220.f},      {2, AiDifficulty::Meduim, 0.99f, 1.f, 260.f, 270.f},
    {2, AiDifficulty::Hard, 0.95f, 1.f, 280.f, 300.f},      {3, AiDifficulty::Easy, 0.95f, 1.f, 240.f, 260.f},
    {3, AiDifficulty::Meduim, 0.95f, 1.f, 260.f, 270.f},    {3, AiDifficulty::Hard, 0.95f, 1.f, 310.f, 320.f},
    {4, AiDifficulty::Easy, 0.95f, 1.f, 240.f, 260.f},      {4, AiDifficulty::Meduim, 0.95f, 1.f, 260.f, 270.f},
    {4, AiDifficulty::Hard, 0.95f, 1.f, 310.f, 320.f},      {5, AiDifficulty::Easy, 0.95f, 1.f, 240.f, 260.f},
    {5, AiDifficulty::Meduim, 0.95f, 1.f, 260.f, 270.f},    {5, AiDifficulty::Hard, 0.95f, 1.f, 260.f, 270.f},
    {6, AiDifficulty::Easy, 0.95f, 1.f, 240.f, 260.f},      {6, AiDifficulty::Meduim, 0.95f, 1.f, 290.f, 295.f},
    {6, AiDifficulty::Hard, 0.95f, 1.f, 295.f, 300.f},      {7, AiDifficulty::Easy, 0.95f, 1.f, 250.f, 260.f},
    {7, AiDifficulty::Meduim, 0.95f, 1.f, 290.f, 295.f},    {7, AiDifficulty::Hard, 0.95f, 1.f, 305.f, 310.f},
    {8, AiDifficulty::Easy, 0.95f, 1.f, 255.f, 260.f},      {8, AiDifficulty::Meduim, 0.95f, 1.f, 340.f, 350.f},
    {8, AiDifficulty::Hard, 0.95f, 1.f, 305.f, 310.f},      {9, AiDifficulty::Easy, 0.95f, 1.f, 240.f, 260.f},
    {9, AiDifficulty::Meduim, 0.95f, 1.f, 340.f, 350.f},    {9, AiDifficulty::Hard, 0.95f, 1.f, 305.f, 310.f},
    {10, AiDifficulty::Easy, 0.95f, 1.f, 255.f, 260.f},     {10, AiDifficulty::Meduim, 0.95f, 1.f, 400.f, 410.f},
    {10, AiDifficulty::Hard, 0.95f, 1.f, 305.f, 310.f},     {11, AiDifficulty::Easy, 0.95f, 1.f, 255.f, 260.f},
    {11, AiDifficulty::Meduim, 0.75f, 0.95f, 340.f, 350.f}, {11, AiDifficulty::Hard, 0.95f, 1.f, 305.f, 310.f},
    {12, AiDifficulty::Easy, 0.95f, 1.f, 255.f, 260.f},     {12, AiDifficulty::Meduim, 0.75f, 0.95f, 340.f, 350.f},
    {12, AiDifficulty::Hard, 0.95f, 1.f, 305.f, 310.f},     {13, AiDifficulty::Easy, 0.75f, 0.95f, 255.f, 260.f},
    {13, AiDifficulty::Meduim, 0.75f, 0.95f, 340.f, 350.f}, {13, AiDifficulty::Hard, 0.1f, 0.4f, 305.f, 310.f},
    {1, AiDifficulty::Easy, 0.75f, 0.95f, 255.f, 260.f},    {1, AiDifficulty::Meduim, 0.75f, 0.95f, 340.f, 350.f},
    {1, AiDifficulty::Hard, 0.1f, 0.4f, 305.f, 310.f},
};

TEST_F(Difficulty, PresetsDrawWanderAndTopSpeedFromTheLevelRow) {
    for (const Row& r : kRows) {
        // These two depend on the difficulty alone, not on the level, so they are worked out here
        // and not kept in the rows.
        const float sensitivity = r.d == AiDifficulty::Easy ? 0.1f : r.d == AiDifficulty::Meduim ? 0.4f : 1.f;
        const float seedScale = r.d == AiDifficulty::Easy ? 30.f : r.d == AiDifficulty::Meduim ? 50.f : 100.f;
        BoatIn(r.buildIndex);
        // The results are random, so a row is checked by sampling: 39 rows with 8 seeds give 312
        // draws. Fixed seeds make them the same on each run. For build index 2 on Hard, the random
        // value must fall in 0 to 100, the wander in 0.95 to 1 and the top speed in 280 to 300.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            Random::InitState(seed);
            ai->SetDifficulty(r.d);
            SCOPED_TRACE("build index " + std::to_string(r.buildIndex) + " difficulty " + AiDifficultyName(r.d));
            EXPECT_EQ(ai->difficulty, r.d);
            EXPECT_EQ(ai->accelerationSensitivity, sensitivity);
            EXPECT_EQ(ai->brakeSensitivity, sensitivity);
            EXPECT_GE(ai->randomValue, 0.f);
            EXPECT_LE(ai->randomValue, seedScale);
            EXPECT_GE(ai->accelerationWander, r.w1);
            EXPECT_LE(ai->accelerationWander, r.w2);
            EXPECT_GE(car->topSpeed, r.t1);
            EXPECT_LE(car->topSpeed, r.t2);
        }
    }
}

TEST_F(Difficulty, SeedsDifferBetweenRacers) {
    BoatIn(2);
    ai->SetDifficulty(AiDifficulty::Hard);
    const float first = ai->randomValue, firstTop = car->topSpeed;
    // There is no reseeding between the two calls, so the second draws further along the random
    // sequence. Two racers given the same preset in turn therefore differ in noise and top speed.
    ai->SetDifficulty(AiDifficulty::Hard);
    EXPECT_NE(ai->randomValue, first);
    EXPECT_NE(car->topSpeed, firstTop);
}

TEST_F(Difficulty, CustomChangesNothingAndRaceStartOnlyTheDifficulty) {
    BoatIn(2);
    ai->difficulty = AiDifficulty::Easy;
    // None of these numbers can come from a preset of this level: the sensitivities would be 0.1,
    // 0.4 or 1, the wander at least 0.95 and the top speed at least 210. A stray write would show.
    ai->accelerationSensitivity = 0.7f;
    ai->brakeSensitivity = 0.6f;
    ai->accelerationWander = 0.3f;
    ai->randomValue = 12.f;
    car->topSpeed = 123.f;
    // The order matters. Custom has to leave Easy in place, so it runs before RaceStart, which
    // does replace the difficulty.
    for (AiDifficulty d : {AiDifficulty::Custom, AiDifficulty::RaceStart}) {
        ai->SetDifficulty(d);
        EXPECT_EQ(ai->difficulty, d == AiDifficulty::Custom ? AiDifficulty::Easy : AiDifficulty::RaceStart);
        EXPECT_EQ(ai->accelerationSensitivity, 0.7f);
        EXPECT_EQ(ai->brakeSensitivity, 0.6f);
        EXPECT_EQ(ai->accelerationWander, 0.3f);
        EXPECT_EQ(ai->randomValue, 12.f);
        EXPECT_EQ(car->topSpeed, 123.f);
    }
}

TEST_F(Difficulty, WithoutCarPhysicsTheTopSpeedIsNotWritten) {
    BoatIn(2, false);
    // This boat has no car physics at all, so the preset must cope with a missing drive. The
    // sensitivity and wander are still applied; only the top speed has nowhere to go.
    const float before = vehicle->maxSpeed;
    ai->SetDifficulty(AiDifficulty::Hard);
    EXPECT_EQ(vehicle->maxSpeed, before);
    EXPECT_EQ(ai->accelerationSensitivity, 1.f);
    EXPECT_GE(ai->accelerationWander, 0.95f);
}

TEST_F(Difficulty, DefaultsAreTheMediumDriver) {
    BoatIn(2);
    EXPECT_EQ(ai->difficulty, AiDifficulty::Meduim);
    EXPECT_EQ(ai->aiState, AiState::FollowingPath);
    EXPECT_EQ(ai->steerSensitivity, 0.01f);
    EXPECT_EQ(ai->forwardDistance, 18.f);
    EXPECT_EQ(ai->respawnTime, 4.f);
    EXPECT_EQ(ai->brakeSpeed, 50.f);
    // Zero shows that loading the scene draws no seed; that happens in SetDifficulty.
    EXPECT_EQ(ai->randomValue, 0.f);
    EXPECT_TRUE(ai->randomBehaviour);
}

TEST_F(Difficulty, RandomizeAIBehaviourDrawsRatesOnlyWhenAllowed) {
    BoatIn(2);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::InitState(seed);
        ai->RandomizeAIBehaviour();
        EXPECT_GE(ai->wanderRate, 0.01f);
        EXPECT_LE(ai->wanderRate, 0.25f);
        EXPECT_GE(ai->accelerationFluctationRate, 0.1f);
        EXPECT_LE(ai->accelerationFluctationRate, 0.5f);
    }
    ai->randomBehaviour = false;
    // The value lies outside the drawn range of 0.01 to 0.25, so a draw could not leave it
    // unchanged by chance.
    ai->wanderRate = 0.9f;
    ai->RandomizeAIBehaviour();
    EXPECT_EQ(ai->wanderRate, 0.9f);
}

}  // namespace ai_test
