#pragma once
// OpenAL Soft: one AL source per voice, one AL buffer per clip (made on
// first play and kept).
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
public:
    // Opens the default device; nullptr (with the reason) when there is none.
    static std::unique_ptr<OpenAlBackend> Open(std::string& why);
    ~OpenAlBackend() override;

    const char* name() const override { return "openal"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, float offsetSeconds, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetParams(int voice, const VoiceParams& p) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) override;
    void ForgetClip(const AudioClip* clip) override;

private:
    OpenAlBackend() = default;
    unsigned BufferFor(const AudioClip& clip);
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<const AudioClip*, unsigned> buffers_;
};

}  // namespace engine
