#pragma once
// Plays clips from a scene object: one main clip (Play, Pause, Stop, loop)
// and any number of overlapping one-shots (PlayOneShot). 2D sources sound
// the same everywhere; 3D ones fade with distance from the listener.
// Play state and time advance with the real (unscaled) frame time, stop
// while the listener is paused, and are the same with or without a sound
// device.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0.f;  // 0: 2D, 1: 3D
    float minDistance = 1.f;
    float maxDistance = 500.f;

    void Play();
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();
    // The main clip or a one-shot is sounding (paused counts as not playing).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position of the main clip in seconds.
    float time() const { return time_; }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    bool is3D() const { return spatialBlend >= 0.5f; }

    // Advances play state by dt seconds of real time (OnAfterFrame does this).
    void Advance(float dt);

    void OnActivate() override;
    void OnAfterFrame() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    struct Shot {
        AudioClipPtr clip;
        float volume;
        float time;
        int voice;
        long frame;  // started in this frame
    };
    void Step(float dt, long frame);
    int MainVoice();
    void Sync();
    void ReleaseVoices();

    bool playing_ = false;
    bool paused_ = false;
    bool listenerPaused_ = false;
    float time_ = 0.f;
    long startedFrame_ = -1;
    int voice_ = 0;
    unsigned generation_ = 0;
    std::vector<Shot> oneShots_;
};

}  // namespace engine
