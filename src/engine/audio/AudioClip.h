#pragma once
// A sound in memory: 16-bit PCM samples, mono or interleaved stereo.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    long sampleFrames() const { return static_cast<long>(samples_.size()) / channels_; }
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
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
