#pragma once
// The game's sounds, synthesized at start-up from fixed seeds (no sound
// files): "EngineLoop1".."EngineLoop3" and "JetSkiLoop" (seamless loops),
// "CountdownTick", "StartHorn", "CheckpointChime", "SpeedTrap",
// "AirWhoosh1", "AirWhoosh2", "NitroBoost", "CrateCrash", "ButtonClick", "TrafficHorn",
// the water along a hull "WaterRush" (a seamless loop) and a hull landing "Splash",
// and the music loops "Music1".."Music3".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    static constexpr int kSampleRate = 22050;
    // Prepares the list of clips; each clip is synthesized the first time Clip() asks for it.
    static void Build();
    static AudioClipPtr Clip(const std::string& name);  // empty when unknown
    static std::vector<std::string> Names();
    static std::vector<AudioClipPtr> MusicTracks();
};

}  // namespace engine
