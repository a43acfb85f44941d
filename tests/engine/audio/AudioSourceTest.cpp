// Sources on the silent back end: play state and time behave as they would
// with a sound device, so game logic (music tracks following each other,
// one-shots) can be checked headless.
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// A clip of zeros at 1000 samples a second, so 0.5 s is 500 samples. The tests look only at play
// state and time, for which the length matters and the content doesn't.
AudioClipPtr Silence(float seconds) {
    return std::make_shared<AudioClip>("test", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000.f), 0));
}

// Each test starts with one stopped source holding a 0.5 s clip, and every Step advances 0.1 s, so
// five steps cover the clip. The source belongs to the scene; src only points to it.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::UseSilent();
        // The listener's pause and volume are global. Left over from another test, a pause would
        // freeze the source and fail the time checks.
        AudioListener::ResetGlobals();
        h.Build([&] {
            GameObject* g = h.Create("Speaker");
            src = g->AddComponent<AudioSource>();
            src->clip = Silence(0.5f);
        });
    }
    void TearDown() override { AudioListener::ResetGlobals(); }

    testing_support::SceneHarness h{0.1f};
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, RunsOnTheSilentBackEndWithoutADevice) {
    EXPECT_EQ(Audio::backendName(), "silent");
    EXPECT_FALSE(Audio::hasDevice());
}

TEST_F(AudioSourceTest, AClipStartedDuringAFrameCountsFromTheNextFrame) {
    struct Starter : Component {
        AudioSource* target = nullptr;
        // Starts the source in the middle of frame 3. That frame's own 0.1 s must not be counted,
        // so the time is still 0 after it and 0.1 after the next.
        void OnFrame() override {
            if (Time::frameCount() == 3) target->Play();
        }
    };
    // Adds a second object; the source built in SetUp stays in use.
    h.Build([&] { h.Create("Starter")->AddComponent<Starter>()->target = src; });
    h.StepUntil([] { return Time::frameCount() >= 3; });
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.f);
    h.Step(1);
    EXPECT_NEAR(src->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    h.Step(1);
    EXPECT_NEAR(src->time(), 0.1f, 1e-4f);
    h.Step(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.3f, 1e-4f);
    // Six steps make 0.6 s, past the clip's 0.5 s. A clip that has run out goes back to time 0
    // instead of staying at its end.
    h.Step(3);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.f);
}

TEST_F(AudioSourceTest, LoopingClipsWrapAndKeepPlaying) {
    src->loop = true;
    src->Play();
    h.Step(12);  // 1.2 s: two whole loops and 0.2 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, TimeFollowsRealTimeWhateverTheTimeScale) {
    Time::SetTimeScale(0.f);
    src->Play();
    h.Step(2);
    EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
    // The time scale is global, and a later test left at 0 would have its game time standing
    // still.
    Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndStopRewinds) {
    src->Play();
    h.Step(2);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // One second passes, twice the clip's length, and the time doesn't move. A paused source also
    // reports that it isn't playing, so isPaused is what tells it from a stopped one.
    h.Step(10);
    EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    h.Step(1);
    EXPECT_NEAR(src->time(), 0.3f, 1e-4f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.f);
}

TEST_F(AudioSourceTest, TheListenersPauseFreezesEverySourceAndVolumeIsClamped) {
    src->loop = true;
    src->Play();
    h.Step(1);
    // Freezes the source without touching its own state: when the listener resumes, the time goes
    // on from 0.1 with no call on the source.
    AudioListener::SetPause(true);
    h.Step(5);
    EXPECT_NEAR(src->time(), 0.1f, 1e-4f);
    AudioListener::SetPause(false);
    h.Step(1);
    EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
    // Values outside 0 to 1 are brought to the nearer end: 3 becomes 1 and -1 becomes 0.
    AudioListener::SetVolume(3.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(-1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

// The source itself is never started, so isPlaying is true through the one-shots alone. The first
// begins at 0 s and the second at 0.1 s, each 0.25 s long. At 0.3 s only the second is left, and
// at 0.4 s both have ended.
TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    const AudioClipPtr shot = Silence(0.25f);
    src->PlayOneShot(shot);
    h.Step(1);
    src->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->oneShotCount(), 2);
    h.Step(2);
    EXPECT_EQ(src->oneShotCount(), 1) << "the first one ended";
    h.Step(1);
    EXPECT_EQ(src->oneShotCount(), 0);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->clip->length(), 0.5f) << "the main clip is untouched";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAndDeactivationStops) {
    AudioSource* auto_ = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("Music");
        auto_ = g->AddComponent<AudioSource>();
        auto_->clip = Silence(2.f);
        // Clip and flag are set inside the Build callback, and the source is already playing when
        // Build returns, before any Step.
        auto_->playOnAwake = true;
    });
    EXPECT_TRUE(auto_->isPlaying());
    auto_->gameObject()->SetActive(false);
    EXPECT_FALSE(auto_->isPlaying());
}

// A null clip is accepted by both calls and simply starts nothing: no play state and no one-shot
// is left behind.
TEST_F(AudioSourceTest, NothingToPlayWithoutAClip) {
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot(nullptr);
    EXPECT_EQ(src->oneShotCount(), 0);
}

}  // namespace
