/*
 * Holds 16-bit samples, given at once or rendered on first use. Both ways fix the length in frames
 * at construction, and samples() keeps to it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      frames_(static_cast<long>(samples.size()) / channels_),
      samples_(std::move(samples)) {
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, and 4 samples stay.
    samples_.resize(static_cast<size_t>(frames_ * channels_));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, long frames,
                     std::function<std::vector<int16_t>()> render)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      frames_(std::max(0L, frames)),
      render_(std::move(render)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    if (render_) {
        // Taken out and cleared before the call, so rendering happens once and what the function
        // captured is freed afterwards.
        auto render = std::move(render_);
        render_ = nullptr;
        samples_ = render();
        // The length was promised up front: hold to it.
        const size_t promised = static_cast<size_t>(frames_ * channels_);
        if (samples_.size() != promised)
            Log::Warning("sound {}: made {} samples, {} promised", name_, samples_.size(), promised);
        samples_.resize(promised, 0);
    }
    return samples_;
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
    for (int16_t s : samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.f;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                const std::vector<float>& samples) {
    // Values beyond full scale are clamped so they cannot wrap round: 1.5 becomes 32767, and 0.5
    // becomes 16384 after rounding.
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace engine
