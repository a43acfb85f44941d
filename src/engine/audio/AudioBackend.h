#pragma once
// Where sound goes. The OpenAL back end plays it on the sound device; the
// silent one (no device, headless runs) plays nothing. Sources keep their
// own play state and time either way, so game logic runs the same.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

struct VoiceParams {
    float gain = 1.f;
    float pitch = 1.f;
    bool spatial = false;
    Vector3 position{0.f};
    float minDistance = 1.f;
    float maxDistance = 500.f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int CreateVoice() = 0;  // 0 when none can be made
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, const AudioClip& clip, float offsetSeconds, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetParams(int voice, const VoiceParams& p) = 0;
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) = 0;
    virtual void ForgetClip(const AudioClip* /*clip*/) {}
};

class Audio {
public:
    // Opens the sound device (OpenAL); falls back to the silent back end with
    // one log line when there is none. Returns whether a device is in use.
    static bool OpenDevice();
    // Back to the silent back end (headless runs, tests).
    static void UseSilent();
    static void Shutdown();
    static AudioBackend& backend();
    static bool hasDevice();
    static std::string backendName();
    // Grows whenever the back end changes (voices of an older one are void).
    static unsigned generation();
};

}  // namespace engine
