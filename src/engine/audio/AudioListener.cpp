/*
 * Keeps the global pause flag and master volume, finds the active listener, and passes its pose
 * and the volume to the audio backend after a frame.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
bool g_paused = false;
float g_volume = 1.f;
}  // namespace

AudioListener* AudioListener::main() {
    for (AudioListener* l : FindObjectsOfType<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

// Sets just the flag; sources see it in their next Step and hold or resume their voices.
void AudioListener::SetPause(bool paused) { g_paused = paused; }
bool AudioListener::pause() { return g_paused; }
void AudioListener::SetVolume(float v) {
    g_volume = std::clamp(v, 0.f, 1.f);
    // Resets the pose to the origin until OnAfterFrame sends the real one.
    Audio::backend().SetListener(Vector3(0.f), Vec3::forward, Vec3::up, g_volume);
}
float AudioListener::volume() { return g_volume; }
void AudioListener::ResetGlobals() {
    g_paused = false;
    g_volume = 1.f;
}

void AudioListener::OnAfterFrame() {
    const Transform* t = transform();
    Audio::backend().SetListener(t->position(), t->forward(), t->up(), g_volume);
}

}  // namespace engine
