// The synthesized sounds: all there, audible, and the loops seamless.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The accepted range of a sound's length in seconds, both ends included.
struct Expect {
    const char* name;
    float minLength, maxLength;
};

// Compares each clip's stated length with the table before its samples are needed, then reads the
// peak. The check that a clip isn't rendered yet holds only while nothing earlier in the process
// has read that clip's samples.
TEST(AudioLibraryTest, EveryGameSoundExistsAndIsAudible) {
    const Expect all[] = {
        {"EngineLoop1", 0.5f, 3.f},     {"EngineLoop2", 0.5f, 3.f},     {"EngineLoop3", 0.5f, 3.f},
        {"JetSkiLoop", 0.5f, 3.f},      {"CountdownTick", 0.05f, 0.5f}, {"StartHorn", 0.4f, 2.f},
        {"CheckpointChime", 0.3f, 2.f}, {"SpeedTrap", 0.2f, 2.f},       {"AirWhoosh1", 0.3f, 2.f},
        {"AirWhoosh2", 0.3f, 2.f},      {"CrateCrash", 0.2f, 2.f},      {"ButtonClick", 0.01f, 0.2f},
        {"TrafficHorn", 0.3f, 2.f},     {"NitroBoost", 0.5f, 2.f},      {"Music1", 8.f, 40.f},
        {"Music2", 8.f, 40.f},          {"Music3", 8.f, 40.f},          {"WaterRush", 1.f, 4.f},
        {"Splash", 0.3f, 1.5f},
    };
    // Opened before the loop because the complaint about a clip shorter than promised is logged
    // while it is rendered, which first happens inside the loop.
    Log::Capture log;
    for (const Expect& e : all) {
        SCOPED_TRACE(e.name);
        const AudioClipPtr c = AudioLibrary::Clip(e.name);
        EXPECT_FALSE(c->rendered());  // made when first played
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->length(), e.minLength);
        EXPECT_LE(c->length(), e.maxLength);
        // Finding the peak needs the samples, so this is where the clip gets rendered. Above 0.3
        // it is audible, and 1 is full scale.
        EXPECT_GT(c->Peak(), 0.3f);
        EXPECT_LE(c->Peak(), 1.f);
    }
    EXPECT_EQ(AudioLibrary::Clip("NoSuchSound"), nullptr);
    EXPECT_FALSE(log.Contains("promised")) << "every clip is as long as its recipe says";
}

TEST(AudioLibraryTest, MusicTracksDiffer) {
    const auto tracks = AudioLibrary::MusicTracks();
    // The comparisons below use indexes up to 2, so a shorter list has to stop the test here.
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_NE(tracks[0]->samples(), tracks[1]->samples());
    EXPECT_NE(tracks[1]->samples(), tracks[2]->samples());
}

TEST(AudioLibraryTest, EngineLoopsJoinWithoutAClick) {
    for (const char* n : {"EngineLoop1", "EngineLoop2", "EngineLoop3", "JetSkiLoop", "WaterRush"}) {
        SCOPED_TRACE(n);
        const auto& s = AudioLibrary::Clip(n)->samples();
        ASSERT_GT(s.size(), 100u);
        // The jump across the seam is no larger than the biggest step inside the loop.
        int biggest = 0;
        // Finds the largest step between neighbouring samples. For 0, 3, 5, 2 that is 3, and the
        // seam from 2 back to 0 is a step of 2, which passes. The differences are taken as int, so
        // two 16-bit extremes can't overflow.
        for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), biggest);
    }
}

TEST(AudioLibraryTest, BuiltTheSameEveryTime) {
    // Fixed seeds: the first samples of a track are known to be non-trivial
    // and identical across look-ups.
    const auto a = AudioLibrary::Clip("Music2");
    // Compares the pointers: a second look-up hands back the same clip, not an equal copy.
    EXPECT_EQ(a, AudioLibrary::Clip("Music2"));
    long sum = 0;
    // Absolute values, so that the positive and negative halves of a wave don't cancel out.
    for (size_t i = 0; i < 2000; ++i) sum += std::abs(a->samples()[i]);
    EXPECT_GT(sum, 0);
}

TEST(AudioClipTest, ALaterClipKnowsItsLengthAndRendersOnceWhenRead) {
    int renders = 0;
    // 500 samples at 1000 a second give the 0.5 s that length() reports without calling the
    // function.
    AudioClip clip("Later", 1000, 1, 500, [&] {
        ++renders;
        return std::vector<int16_t>(480, 7);  // short of the promised length
    });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_FALSE(clip.rendered());
    EXPECT_EQ(renders, 0);
    Log::Capture log;
    // The first read runs the function and fills samples 480 to 499 with zeros. Later reads use
    // the stored result, so the counter is still 1 after three of them.
    ASSERT_EQ(clip.samples().size(), 500u);  // padded to what it promised
    EXPECT_TRUE(log.Contains("sound Later: made 480 samples, 500 promised"));
    EXPECT_EQ(clip.samples()[0], 7);
    EXPECT_EQ(clip.samples()[499], 0);
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip.rendered());
}

}  // namespace
