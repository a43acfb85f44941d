/*
 * Plays a main clip and one-shots through backend voices while keeping its own clock, so the play
 * state doesn't depend on the device. Play and PlayOneShot start voices; after each frame Step
 * advances the times, applies the listener's pause and retires finished one-shots, then Sync sends
 * the current settings. Voice ids hold for one backend generation, which is why they are checked
 * against generation_ before most device calls.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Gives the main voice, creating it on first need. When the generation has changed, the stored ids
// belong to an earlier backend and are dropped without being destroyed.
int AudioSource::MainVoice() {
    if (generation_ != Audio::generation()) {
        voice_ = 0;
        for (Shot& s : oneShots_) s.voice = 0;
        generation_ = Audio::generation();
    }
    if (!voice_) voice_ = Audio::backend().CreateVoice();
    return voice_;
}

void AudioSource::Play() {
    if (!clip) return;
    time_ = 0.f;
    playing_ = true;
    paused_ = false;
    // Lets Step skip the rest of this frame, so the clip doesn't lose time it never played.
    startedFrame_ = Time::frameCount();
    const int v = MainVoice();
    Sync();
    if (!AudioListener::pause()) Audio::backend().Play(v, *clip, 0.f, loop);
    listenerPaused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    // Called for its refresh of generation_; the new shot's voice must be created under the
    // generation recorded here, or later cleanup would skip it.
    MainVoice();
    Shot s{c, volumeScale, 0.f, Audio::backend().CreateVoice(), Time::frameCount()};
    // Set once: Sync updates the main voice only, so a one-shot keeps the gain and position it
    // started with.
    VoiceParams p;
    p.gain = mute ? 0.f : volume * volumeScale;
    p.pitch = pitch;
    p.spatial = is3D();
    p.position = transform() ? transform()->position() : Vector3(0.f);
    Audio::backend().SetParams(s.voice, p);
    if (!AudioListener::pause()) Audio::backend().Play(s.voice, *c, 0.f, false);
    oneShots_.push_back(s);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.f;
    if (voice_ && generation_ == Audio::generation()) Audio::backend().Stop(voice_);
    // One-shot voices are destroyed, while the main voice is kept for the next Play.
    for (Shot& s : oneShots_)
        if (s.voice && generation_ == Audio::generation()) Audio::backend().DestroyVoice(s.voice);
    oneShots_.clear();
}

// Holds the main clip only; one-shots play on.
void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ && generation_ == Audio::generation()) Audio::backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Under a listener pause the device stays held, and Step resumes the voice when that pause
    // lifts.
    if (voice_ && generation_ == Audio::generation() && !AudioListener::pause()) Audio::backend().Resume(voice_);
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    time_ = std::clamp(seconds, 0.f, clip->length());
    // Seeking restarts the voice at the new offset.
    if (playing_ && !paused_ && voice_ && !AudioListener::pause()) Audio::backend().Play(voice_, *clip, time_, loop);
}

// The frame -2 matches no started clip, so everything advances.
void AudioSource::Advance(float dt) { Step(dt, -2); }

void AudioSource::Step(float dt, long frame) {
    const bool held = AudioListener::pause();
    // The listener's pause holds every voice on the device too.
    if (held != listenerPaused_ && generation_ == Audio::generation()) {
        listenerPaused_ = held;
        auto apply = [&](int v) {
            if (!v) return;
            if (held)
                Audio::backend().Pause(v);
            else
                Audio::backend().Resume(v);
        };
        // A main clip paused on its own is left out, or lifting the listener's pause would restart
        // it.
        if (playing_ && !paused_) apply(voice_);
        for (const Shot& s : oneShots_) apply(s.voice);
    }
    if (held || dt <= 0.f) return;
    // A higher pitch uses the clip up faster: 2 covers two seconds of it per second. Negative
    // pitch counts as standing still.
    const float step = dt * std::max(0.f, pitch);
    if (playing_ && !paused_ && clip && startedFrame_ != frame) {
        time_ += step;
        const float len = clip->length();
        if (time_ >= len) {
            // Keeps the overshoot: 2.03 s into a 2 s loop becomes 0.03. An empty clip takes the
            // other branch, since fmod by zero gives no number.
            if (loop && len > 0.f)
                time_ = std::fmod(time_, len);
            else {
                playing_ = false;
                time_ = 0.f;
            }
        }
    }
    for (Shot& s : oneShots_)
        if (s.frame != frame) s.time += step;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const Shot& s) {
                                       // The source's own clock decides when a shot ends, and its
                                       // voice is released with it.
                                       if (s.time < s.clip->length()) return false;
                                       if (s.voice && generation_ == Audio::generation())
                                           Audio::backend().DestroyVoice(s.voice);
                                       return true;
                                   }),
                    oneShots_.end());
}

void AudioSource::Sync() {
    if (!voice_ || generation_ != Audio::generation()) return;
    VoiceParams p;
    p.gain = mute ? 0.f : volume;
    p.pitch = pitch;
    p.spatial = is3D();
    p.position = transform()->position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    Audio::backend().SetParams(voice_, p);
}

void AudioSource::OnActivate() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnAfterFrame() {
    // A clip started this frame begins counting next frame.
    Step(Time::unscaledDeltaTime(), Time::frameCount());
    Sync();
}

void AudioSource::OnDeactivate() { Stop(); }

void AudioSource::OnDestroyed() { ReleaseVoices(); }

// Stop comes first because it clears the one-shots; the main voice then goes as well.
void AudioSource::ReleaseVoices() {
    Stop();
    if (voice_ && generation_ == Audio::generation()) Audio::backend().DestroyVoice(voice_);
    voice_ = 0;
}

}  // namespace engine
