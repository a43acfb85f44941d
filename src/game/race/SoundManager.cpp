/*
 * Plays one-shot effects through one audio source and runs a music playlist on another. StartMusic
 * creates the music source and picks the first track; from then on MyUpdateCaller polls that
 * source and starts the next track once the current one has ended. Until StartMusic has run, the
 * poll and PlayMusicTrack do nothing. Sounds placed in the world get a short-lived object of their
 * own.
 */
#include "game/race/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

Ref<SoundManager> SoundManager::instance;

namespace {
bool LowEnd() { return PrefStore::GetInt(keys::LowerDvc) == 1; }
}  // namespace

SoundManager::SoundManager() { Bind("MyUpdateCaller", &SoundManager::MyUpdateCaller); }

void SoundManager::OnCreate() {
    instance = this;
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    SetVolume();
}

void SoundManager::OnFirstActive() {
    // The other two start modes do nothing here and need a call to StartMusic from elsewhere.
    if (musicStart == MusicStart::Immediate) StartMusic();
    InvokeRepeating("MyUpdateCaller", 0.2f, 0.5f);
}

void SoundManager::OnDeactivate() { CancelInvoke(); }

void SoundManager::SetVolume() {
    // With no stored setting the listener plays at full volume.
    AudioListener::SetVolume(PrefStore::HasKey(keys::MasterVolume) ? PrefStore::GetFloat(keys::MasterVolume) : 1.f);
}

void SoundManager::StartMusic() {
    if (LowEnd() || backgroundMusic.empty()) return;
    if (!bgmAudio) {
        GameObject* g = World::Get().CreateObject("Background Music");
        bgmAudio = g->AddComponent<AudioSource>();
    }
    // A lone track loops on the source itself. With several, looping stays off so that a track can
    // end and MyUpdateCaller can move on.
    bgmAudio->loop = backgroundMusic.size() == 1;
    bgmAudio->spatialBlend = 0.f;
    bgmAudio->volume = musicVolume;
    const int first = playMode == PlayMode::Order ? 0 : Random::Range(0, static_cast<int>(backgroundMusic.size()));
    trackIndex = first;
    PlayMusicTrack(first);
}

void SoundManager::PlayMusicTrack(int index) {
    if (LowEnd() || !bgmAudio || index < 0 || index >= static_cast<int>(backgroundMusic.size())) return;
    bgmAudio->clip = backgroundMusic[static_cast<size_t>(index)];
    bgmAudio->Play();
    lastIndex = index;
}

void SoundManager::NewRandomTrack() {
    const int n = static_cast<int>(backgroundMusic.size());
    // The loop below draws until the track differs from the last one, which with a single track
    // would never happen.
    if (n < 2) return;
    int k = lastIndex;
    while (k == lastIndex) k = Random::Range(0, n);
    PlayMusicTrack(k);
}

void SoundManager::MyUpdateCaller() {
    if (!bgmAudio) return;
    // A paused source or listener does not mean a finished track, so the playlist holds its place
    // until sound resumes.
    if (!bgmAudio->isPlaying() && !bgmAudio->isPaused() && !AudioListener::pause()) {
        if (playMode == PlayMode::Random) {
            NewRandomTrack();
        } else if (!backgroundMusic.empty()) {
            // Wraps to the start: with three tracks, index 2 is followed by 0.
            trackIndex = (trackIndex + 1) % static_cast<int>(backgroundMusic.size());
            PlayMusicTrack(trackIndex);
        }
    }
    // Reapplied on each poll, so a change to musicVolume is heard within about half a second.
    bgmAudio->volume = musicVolume;
}

void SoundManager::PlayDefaultSound(const AudioClipPtr& c) {
    if (!audioSource || !c) return;
    audioSource->spatialBlend = 0.f;
    audioSource->PlayOneShot(c, 1.f);
}

void SoundManager::PlaySound(const std::string& name, bool sound2D) {
    for (const GameSound& s : additionalGameSounds)
        if (s.soundName == name && audioSource) {
            audioSource->spatialBlend = sound2D ? 0.f : 1.f;
            audioSource->PlayOneShot(s.sound, 1.f);
            return;
        }
}

void SoundManager::PlaySoundAtLocation(const std::string& name, const Vector3& location) {
    for (const GameSound& s : additionalGameSounds)
        if (s.soundName == name) {
            PlayClip(s.sound, location, 1.f, 1.f);
            return;
        }
}

// The temporary object is destroyed after the clip's length, so callers have nothing to release.
// The null check has to come first because that length is read from the clip.
void SoundManager::PlayClip(const AudioClipPtr& clip, const Vector3& position, float volume, float minDistance) {
    if (!clip) return;
    GameObject* g = World::Get().CreateObject("One shot audio");
    g->transform().SetPosition(position);
    auto* src = g->AddComponent<AudioSource>();
    src->clip = clip;
    src->volume = volume;
    src->minDistance = minDistance;
    src->spatialBlend = 1.f;
    src->Play();
    World::Get().Destroy(g, clip->length());
}

}  // namespace game
