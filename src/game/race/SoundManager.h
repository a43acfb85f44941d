#pragma once
// The race's sounds: the fixed effects (countdown tick, start, checkpoint,
// speed trap) on the object's own audio source and the background music on
// a second source it creates ("Background Music"). No music on a device of
// class 1. One live instance per scene (`instance`).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager : public engine::Component {
public:
    enum class MusicStart { Immediate = 0, BeforeCountdown = 1, AfterCountdown = 2 };
    enum class PlayMode { Order = 0, Random = 1 };

    struct DefaultSounds {
        engine::AudioClipPtr countdownSound, startRaceSound, checkpointSound, speedTrapSound;
    };
    struct GameSound {
        std::string soundName;
        engine::AudioClipPtr sound;
    };

    static engine::Ref<SoundManager> instance;

    SoundManager();

    engine::Ref<engine::AudioSource> audioSource;
    DefaultSounds defaultSounds;
    std::vector<GameSound> additionalGameSounds;
    MusicStart musicStart = MusicStart::BeforeCountdown;
    PlayMode playMode = PlayMode::Order;
    float musicVolume = 0.25f;
    std::vector<engine::AudioClipPtr> backgroundMusic;
    engine::Ref<engine::AudioSource> bgmAudio;
    int trackIndex = 0;
    int lastIndex = 0;

    void OnCreate() override;
    void OnFirstActive() override;
    void OnDeactivate() override;

    void StartMusic();
    void PlayDefaultSound(const engine::AudioClipPtr& c);
    void PlayMusicTrack(int index);
    void NewRandomTrack();
    void MyUpdateCaller();
    static void SetVolume();
    void PlaySound(const std::string& name, bool sound2D);
    void PlaySoundAtLocation(const std::string& name, const engine::Vector3& location);
    void PlayClip(const engine::AudioClipPtr& clip, const engine::Vector3& position, float volume, float minDistance);
};

}  // namespace game
