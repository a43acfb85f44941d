/*
 * Plays voices through OpenAL, with the source id serving as the voice number. Open sets up the
 * device, context and distance model; Play attaches a clip's cached buffer to a source, and
 * SetParams and SetListener convert the engine's coordinates. Voice 0 means none, and the voice
 * methods ignore it.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& why) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        why = "no sound device";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    // On failure whatever was opened is undone in reverse, context before device.
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        why = "the sound device gives no context";
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->device_ = dev;
    b->context_ = ctx;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

OpenAlBackend::~OpenAlBackend() {
    // Buffers go first, while the context is still current; the context must then be released
    // before it can be destroyed.
    for (auto& [clip, buf] : buffers_) alDeleteBuffers(1, &buf);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

int OpenAlBackend::CreateVoice() {
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? static_cast<int>(s) : 0;
}

void OpenAlBackend::DestroyVoice(int voice) {
    if (!voice) return;
    ALuint s = static_cast<ALuint>(voice);
    alSourceStop(s);
    alDeleteSources(1, &s);
}

// The cache is keyed by address, so ForgetClip has to run when a clip goes away, or a new clip at
// that address would get the old sound. Reading samples() here makes a lazy clip render on its
// first play.
unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.frequency());
    buffers_.emplace(&clip, b);
    return b;
}

void OpenAlBackend::ForgetClip(const AudioClip* clip) {
    auto it = buffers_.find(clip);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

void OpenAlBackend::Play(int voice, const AudioClip& clip, float offsetSeconds, bool loop) {
    if (!voice) return;
    const ALuint s = static_cast<ALuint>(voice);
    // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(s);
}

void OpenAlBackend::Stop(int voice) {
    if (voice) alSourceStop(static_cast<ALuint>(voice));
}
void OpenAlBackend::Pause(int voice) {
    if (voice) alSourcePause(static_cast<ALuint>(voice));
}
void OpenAlBackend::Resume(int voice) {
    if (!voice) return;
    ALint state = 0;
    alGetSourcei(static_cast<ALuint>(voice), AL_SOURCE_STATE, &state);
    // Playing a source that already sounds would restart it from the beginning, so only a paused
    // one is started.
    if (state == AL_PAUSED) alSourcePlay(static_cast<ALuint>(voice));
}

void OpenAlBackend::SetParams(int voice, const VoiceParams& p) {
    if (!voice) return;
    const ALuint s = static_cast<ALuint>(voice);
    alSourcef(s, AL_GAIN, p.gain);
    // OpenAL accepts only positive pitch, so zero and negative values become 0.01.
    alSourcef(s, AL_PITCH, p.pitch > 0.01f ? p.pitch : 0.01f);
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    if (p.spatial) {
        // Our world is left-handed (+Z forward); OpenAL's is right-handed.
        alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        // Gain falls as the inverse of distance: with a minimum of 1, a source 10 units away plays
        // at 0.1. Beyond maxDistance it drops no further.
        alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
    } else {
        // A 2D source sits on the listener itself with no roll-off, so moving the listener doesn't
        // change it.
        alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    }
}

void OpenAlBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Forward, then up, with z negated as for source positions; both must flip alike or sounds
    // come from the wrong side.
    const ALfloat ori[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, ori);
    alListenerf(AL_GAIN, gain);
}

}  // namespace engine
