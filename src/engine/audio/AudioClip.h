#pragma once
// A sound in memory: 16-bit PCM samples, mono or interleaved stereo.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A clip of a known length whose samples are made the first time
    // something reads them: a run without a sound device never pays for
    // long clips it only hands to silent sources.
    AudioClip(std::string name, int sampleRate, int channels, long frames,
              std::function<std::vector<int16_t>()> render);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const;
    long sampleFrames() const { return frames_; }
    bool rendered() const { return !render_; }
    float length() const { return static_cast<float>(sampleFrames()) / static_cast<float>(sampleRate_); }
    // Loudest sample, 0..1.
    float Peak() const;

    // From float samples in -1..1 (clipped).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                const std::vector<float>& samples);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    long frames_;
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> render_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
