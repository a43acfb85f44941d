#pragma once
// The ears of the scene (the first active listener, usually on the camera),
// and the global pause and master volume of every sound.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static AudioListener* main();

    // While paused no source advances or sounds; resuming continues them.
    static void SetPause(bool paused);
    static bool pause();
    // Master volume 0..1 (clamped).
    static void SetVolume(float volume);
    static float volume();
    // Back to unpaused, volume 1 (tests, scene resets).
    static void ResetGlobals();

    void OnAfterFrame() override;
};

}  // namespace engine
