#pragma once
// The back end without a device: every call is accepted and nothing sounds.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    int CreateVoice() override { return ++next_; }
    void DestroyVoice(int) override {}
    void Play(int, const AudioClip&, float, bool) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetParams(int, const VoiceParams&) override {}
    void SetListener(const Vector3&, const Vector3&, const Vector3&, float) override {}

private:
    int next_ = 0;
};

}  // namespace engine
