// The OpenAL back end really produces sound: OpenAL Soft's wave-file output
// stands in for a sound card, and the file must hold the horn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// Largest absolute sample of the wave file's data chunk (16-bit or float).
double PeakOf(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The chunks are found by searching for their tags, not at fixed offsets, so extra chunks
    // between them do no harm. A file that could not be opened reads as an empty string and gives
    // -1, which fails the peak check below.
    const size_t fmt = d.find("fmt "), data = d.find("data");
    if (fmt == std::string::npos || data == std::string::npos || data + 8 > d.size()) return -1;
    uint16_t bits = 0;
    // Bits per sample lies 22 bytes after the start of the tag: 8 for the tag and chunk size, then
    // 14 into the format fields.
    std::memcpy(&bits, d.data() + fmt + 22, 2);
    double peak = 0;
    // Samples start 8 bytes past the data tag, after its size field. The step is 4 bytes for
    // 32-bit and 2 for 16-bit samples; channels are not told apart, since only the loudest value
    // counts.
    for (size_t i = data + 8; i + 4 <= d.size(); i += bits / 8) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, d.data() + i, 4);
            peak = std::max(peak, static_cast<double>(std::fabs(f)));
        } else {
            int16_t s;
            std::memcpy(&s, d.data() + i, 2);
            peak = std::max(peak, std::abs(s) / 32767.0);
        }
    }
    return peak;
}

TEST(OpenAlTest, AHornPlayedThroughTheDeviceReachesTheOutput) {
    // The process id keeps runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tr_openal_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto wav = dir / "out.wav", conf = dir / "alsoft.conf";
    // The unnamed stream closes at the end of this statement, so the configuration is on disk
    // before the device opens.
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    if (!Audio::OpenDevice()) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "OpenAL Soft has no wave output here";
    }
    EXPECT_EQ(Audio::backendName(), "openal");
    {
        testing_support::SceneHarness h;
        AudioListener::ResetGlobals();
        AudioSource* src = nullptr;
        h.Build([&] {
            GameObject* g = h.Create("Horn");
            g->AddComponent<AudioListener>();
            src = g->AddComponent<AudioSource>();
            src->clip = AudioLibrary::Clip("StartHorn");
        });
        src->Play();
        // OpenAL Soft renders in real time, so stepping alone would end before much sound was
        // written. Twenty sleeps of 20 ms give it at least 0.4 s.
        for (int i = 0; i < 20; ++i) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(src->isPlaying());
    }
    Audio::UseSilent();  // closes the device and finishes the file
    unsetenv("ALSOFT_CONF");
    // The limit is 5% of full scale: a 16-bit sample must reach 1639 or more to pass.
    EXPECT_GT(PeakOf(wav), 0.05) << "the horn is in the output";
    std::filesystem::remove_all(dir);
}

}  // namespace
