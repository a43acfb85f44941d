/*
 * Synthesizes the game's sounds from oscillators, seeded noise, envelopes and one-pole filters,
 * and hands them out by name. A recipe fills a float buffer, shapes it, and has it scaled to a
 * peak and converted to a 16-bit mono clip. A static map holds a maker per name; a lookup creates
 * and caches a clip that knows its length, and the synthesis runs when the samples are first read.
 * The length registered for a clip has to match what its recipe renders, so both come from the
 * same constant, function or argument.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int SR = AudioLibrary::kSampleRate;

// Noise in about -1..1, repeatable because the state starts at a fixed seed. The low 24 bits are
// divided by half their range and shifted down by one.
struct Noise {
    uint32_t s;
    float Next() { return static_cast<float>(XorShift32(s) & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.f; }
};

using Buf = std::vector<float>;

// Truncates to whole samples: 0.05 s at 22050 Hz is 1102.5, so 1102 frames.
size_t Frames(float seconds) { return static_cast<size_t>(seconds * SR); }
Buf Make(float seconds) { return Buf(Frames(seconds), 0.f); }
float T(size_t i) { return static_cast<float>(i) / SR; }

// The oscillators take a phase in cycles, not radians. Saw(0.25) is 0.5 and Saw(0.75) is -0.5,
// with the jump at half a cycle.
float Saw(float phase) { return 2.f * (phase - std::floor(phase + 0.5f)); }
float Square(float phase) { return phase - std::floor(phase) < 0.5f ? 1.f : -1.f; }
// Starts at its lowest point: Tri(0) is -1, Tri(0.5) is 1.
float Tri(float phase) { return 4.f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.f; }

// Attack / release envelope (seconds) over a note of length len.
float Env(float t, float len, float attack, float release) {
    if (t < 0.f || t > len) return 0.f;
    float e = 1.f;
    if (attack > 0.f && t < attack) e = t / attack;
    // The smaller ramp wins, so attack and release may overlap in a short note. With len 0.18 and
    // release 0.12, t = 0.12 gives 0.06 / 0.12 = 0.5.
    if (release > 0.f && t > len - release) e = std::min(e, (len - t) / release);
    return e;
}

void Normalize(Buf& b, float peak) {
    float m = 0.f;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m > 0.f)
        for (float& v : b) v *= peak / m;
}

// Takes the buffer by value because normalizing changes it. Peaks below 1 keep the samples clear
// of the clipping in FromFloat.
AudioClipPtr Clip(const std::string& name, Buf b, float peak = 0.85f) {
    Normalize(b, peak);
    return AudioClip::FromFloat(name, SR, 1, b);
}

// One-pole low-pass, in place.
void LowPass(Buf& b, float cutoff) {
    // Share of the gap to the input closed per sample. A 900 Hz cutoff gives 1 - exp(-0.256),
    // about 0.23; a higher cutoff follows the input faster.
    const float a = 1.f - std::exp(-2.f * kPi * cutoff / SR);
    float y = 0.f;
    for (float& v : b) {
        y += a * (v - y);
        v = y;
    }
}

// A boat engine: a saw-rich drone pulsed at the firing rate with some
// exhaust noise. A whole number of cycles fits the loop, so it repeats
// without a click.
// A whole number of cycles of the base tone, about a second.
float EngineLoopSeconds(float base) { return static_cast<float>(static_cast<int>(std::round(base * 1.f))) / base; }

// The base passed here must be the one given to EngineLoopSeconds in Recipes, or the clip's stated
// length and its samples disagree.
AudioClipPtr EngineLoop(const std::string& name, float base, float pulse, uint32_t seed, float grit) {
    const float len = EngineLoopSeconds(base);
    Buf b = Make(len);
    Noise n{seed};
    Buf noise(b.size());
    for (float& v : noise) v = n.Next();
    LowPass(noise, 900.f);
    // Rounds the count of pulses in the loop, not the rate, so the pulsing ends at the phase where
    // it began.
    const float pulses = std::round(pulse * len) / len;  // whole pulses per loop
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        const float ph = base * t;
        // Swings between 0.3 and 1, so the drone never falls silent between pulses. The exhaust
        // noise is scaled by it too and pulses in step.
        const float am = 0.65f + 0.35f * std::sin(2.f * kPi * pulses * t);
        b[i] = am * (0.6f * Saw(ph) + 0.3f * Square(ph * 0.5f) + 0.2f * std::sin(2.f * kPi * ph * 2.f)) +
               grit * am * noise[i];
    }
    // Blend the noise's ends so the loop seam is smooth.
    const size_t fade = std::min<size_t>(b.size() / 8, SR / 50);
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        const size_t j = b.size() - fade + i;
        b[j] = b[j] * (1.f - k) + b[i] * k;
    }
    LowPass(b, 2400.f);
    return Clip(name, std::move(b), 0.7f);
}

// A sine plus its octave at half of harmonics: 0.4 adds the octave at 0.2 of the base level.
AudioClipPtr Tone(const std::string& name, float freq, float len, float attack, float release, float harmonics) {
    Buf b = Make(len);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        const float ph = freq * t;
        b[i] = Env(t, len, attack, release) *
               (std::sin(2.f * kPi * ph) + harmonics * std::sin(2.f * kPi * ph * 2.f) * 0.5f);
    }
    return Clip(name, std::move(b));
}

// Two saws sound the interval f1 to f2, and bite sets the level of a square an octave below f1.
// The low-pass then takes the edge off the raw waveforms.
AudioClipPtr Horn(const std::string& name, float f1, float f2, float len, float bite) {
    Buf b = Make(len);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        const float e = Env(t, len, 0.02f, 0.12f);
        b[i] = e * (Saw(f1 * t) + Saw(f2 * t) + bite * Square(f1 * 0.5f * t) * 0.3f);
    }
    LowPass(b, 3000.f);
    return Clip(name, std::move(b));
}

// Used both for the buffers and for the lengths registered in Recipes, so a change here keeps the
// two equal.
constexpr float kChimeSeconds = 0.9f, kSpeedTrapSeconds = 0.6f, kCrashSeconds = 0.9f, kClickSeconds = 0.05f;

AudioClipPtr Chime(const std::string& name) {
    const float notes[3] = {880.f, 1108.7f, 1318.5f};  // A5, C#6, E6
    Buf b = Make(kChimeSeconds);
    for (int k = 0; k < 3; ++k) {
        const float start = 0.08f * static_cast<float>(k);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = T(i) - start;
            // Before the note's own start t is negative, where the decay below would exceed 1 and
            // the ramp would be negative.
            if (t < 0.f) continue;
            // The ramp reaches 1 after 5 ms, which avoids a click at the onset. Notes start 80 ms
            // apart and ring over each other, hence the += below.
            const float e = std::exp(-t * 5.f) * std::min(1.f, t * 200.f);
            b[i] += e * (std::sin(2.f * kPi * notes[k] * t) + 0.3f * std::sin(2.f * kPi * notes[k] * 3.f * t));
        }
    }
    return Clip(name, std::move(b));
}

AudioClipPtr SpeedTrap(const std::string& name) {
    // A rising zap with a bright ping on top.
    Buf b = Make(kSpeedTrapSeconds);
    // Phase is summed sample by sample because the pitch moves. Computing f * t instead would
    // sweep twice as far, ending near 5200 Hz rather than 2800.
    float ph = 0.f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // The 0.6 here and in the envelope is the clip's length; change it together with
        // kSpeedTrapSeconds. Halfway, at 0.3 s, the pitch is 1600 Hz.
        const float f = 400.f + 2400.f * (t / 0.6f);
        ph += f / SR;
        b[i] = Env(t, 0.6f, 0.005f, 0.25f) *
               (0.6f * Square(ph) * 0.5f + 0.5f * std::sin(2.f * kPi * 1760.f * t) * std::exp(-t * 6.f));
    }
    LowPass(b, 5000.f);
    return Clip(name, std::move(b));
}

AudioClipPtr Whoosh(const std::string& name, float len, float sweepFrom, float sweepTo, uint32_t seed) {
    Buf b = Make(len);
    Noise n{seed};
    float y1 = 0.f, y2 = 0.f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        const float k = t / len;
        // The sweep goes out and back: with 300 and 2500 the cutoff starts at 300 Hz, reaches 2500
        // in the middle and returns to 300.
        const float cutoff = sweepFrom + (sweepTo - sweepFrom) * std::sin(kPi * k);
        const float a = 1.f - std::exp(-2.f * kPi * cutoff / SR);
        // Two filter stages in series for a steeper roll-off. LowPass can't be used here because
        // the cutoff changes with every sample.
        y1 += a * (n.Next() - y1);
        y2 += a * (y1 - y2);
        // The squared sine brings both ends to silence, so the clip needs no separate envelope.
        b[i] = y2 * std::sin(kPi * k) * std::sin(kPi * k);
    }
    return Clip(name, std::move(b), 0.75f);
}

AudioClipPtr Crash(const std::string& name) {
    Buf b = Make(kCrashSeconds);
    Noise n{0xC4A54u};
    // A few splintering bursts over a low thump.
    const float bursts[4] = {0.f, 0.07f, 0.16f, 0.3f};
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // The pitch heard is the slope of the phase, 90 - 80t, so the thump falls from 90 Hz to 18
        // Hz over 0.9 s.
        float v = std::sin(2.f * kPi * (90.f - 40.f * t) * t) * std::exp(-t * 9.f);
        // Each burst that has begun draws its own noise value, so overlapping bursts differ.
        // Changing the burst times also changes which noise values the later samples get.
        for (float s : bursts)
            if (t >= s) v += n.Next() * std::exp(-(t - s) * 18.f) * 0.7f;
        b[i] = v;
    }
    LowPass(b, 4000.f);
    return Clip(name, std::move(b));
}

AudioClipPtr Click(const std::string& name) {
    Buf b = Make(kClickSeconds);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // The decay has reached about 0.0025 by the end of the 50 ms, so the cut there is not
        // heard as a second click.
        b[i] = std::sin(2.f * kPi * 1500.f * t) * std::exp(-t * 120.f);
    }
    return Clip(name, std::move(b), 0.6f);
}

// Water rushing along a hull: low, breathy noise with slow surges. Made a
// little longer than the loop, its overhang blended into the start, so it
// repeats without a seam.
constexpr float kWaterRushSeconds = 2.f;

AudioClipPtr WaterRush(const std::string& name) {
    // N is the loop, 44100 frames, and F the overhang of 5512 frames that is rendered past its
    // end.
    const size_t N = Frames(kWaterRushSeconds), F = N / 8;
    Noise n{0x5EA5u};
    Buf low(N + F), hiss(N + F);
    for (float& v : low) v = n.Next();
    for (float& v : hiss) v = n.Next();
    LowPass(low, 420.f);
    LowPass(low, 700.f);
    LowPass(hiss, 3200.f);
    Buf raw(N + F);
    for (size_t i = 0; i < raw.size(); ++i) {
        const float k = T(i) / kWaterRushSeconds;  // whole surges per loop
        // Three and five whole cycles per loop bring the surge at N + i back to its value at i, so
        // the blend below mixes equal levels. It stays within 0.5..1.
        const float surge = 0.75f + 0.15f * std::sin(2.f * kPi * 3.f * k) + 0.1f * std::sin(2.f * kPi * 5.f * k + 1.f);
        raw[i] = surge * (low[i] * 2.2f + 0.35f * hiss[i]);
    }
    Buf b(raw.begin(), raw.begin() + static_cast<long>(N));
    for (size_t i = 0; i < F; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(F);
        // The first sample is raw[N], the natural successor of the loop's last sample raw[N - 1].
        // Over F samples it fades to raw[i], after which the loop runs on unblended.
        b[i] = raw[i] * k + raw[N + i] * (1.f - k);
    }
    return Clip(name, std::move(b), 0.6f);
}

// A hull slapping down on the water: a low thump under a burst of spray
// that opens up and dies away.
constexpr float kSplashSeconds = 0.9f;

AudioClipPtr Splash(const std::string& name) {
    Buf b = Make(kSplashSeconds);
    Noise n{0x5B1A5u};
    float y1 = 0.f, y2 = 0.f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i);
        // The filter starts bright at 4000 Hz and closes toward 600, so the spray dulls as it
        // fades.
        const float cutoff = 600.f + 3400.f * std::exp(-t * 4.f);
        const float a = 1.f - std::exp(-2.f * kPi * cutoff / SR);
        y1 += a * (n.Next() - y1);
        y2 += a * (y1 - y2);
        // The spray swells in over about 8 ms, while the thump's envelope is at full level from
        // the first sample.
        const float spray = y2 * std::min(1.f, t * 120.f) * std::exp(-t * 5.f);
        const float thump = std::sin(2.f * kPi * (70.f - 30.f * t) * t) * std::exp(-t * 14.f);
        b[i] = 1.6f * spray + 0.8f * thump;
    }
    return Clip(name, std::move(b), 0.8f);
}

constexpr int kMusicBars = 8;
// Four beats to a bar: at 128 bpm a beat is 0.46875 s and the eight bars last 15 s.
float MusicSeconds(float bpm) { return 60.f / bpm * 4.f * static_cast<float>(kMusicBars); }

// A short loop: drums, bass and a lead over a chord progression, all from
// a seed. Whole bars, with note tails wrapped to the start, so it loops.
AudioClipPtr Music(const std::string& name, uint32_t seed, float bpm, int rootMidi, const int (&prog)[4],
                   float leadGain) {
    const float beat = 60.f / bpm;
    const int bars = kMusicBars;
    const float len = MusicSeconds(bpm);
    Buf b = Make(len);
    const size_t N = b.size();
    // One noise stream feeds both the drums and the lead's choices. Changing a snare or hat
    // length, the sample rate or the order of the calls shifts the draws and so alters the melody.
    Noise n{seed};
    // Equal temperament around note 69 at 440 Hz; 57 is an octave lower, 220 Hz.
    auto midi = [](int m) { return 440.f * std::pow(2.f, static_cast<float>(m - 69) / 12.f); };
    // Mixes one note into the buffer. The voice gets time since the note's start, and the index
    // wraps at N, so a tail never writes past the end.
    auto add = [&](float start, float dur, auto&& voice) {
        const size_t s0 = static_cast<size_t>(start * SR);
        const size_t count = static_cast<size_t>(dur * SR);
        for (size_t k = 0; k < count; ++k) b[(s0 + k) % N] += voice(T(k), dur);
    };
    const int scale[5] = {0, 2, 4, 7, 9};
    for (int bar = 0; bar < bars; ++bar) {
        // The four chords play twice in eight bars: bar 5 uses prog[1], which for root 57 and
        // offset 5 gives 62.
        const int chord = rootMidi + prog[bar % 4];
        const float barStart = static_cast<float>(bar) * beat * 4.f;
        for (int q = 0; q < 4; ++q) {
            const float t0 = barStart + static_cast<float>(q) * beat;
            // Kick on every beat, snare on 2 and 4, hats on the off-beats.
            add(t0, 0.25f, [](float t, float) {
                // The pitch drops quickly from 140 Hz toward 50, giving the kick its knock.
                return std::sin(2.f * kPi * (50.f + 90.f * std::exp(-t * 30.f)) * t) * std::exp(-t * 12.f) * 0.9f;
            });
            if (q % 2 == 1) add(t0, 0.2f, [&](float t, float) { return n.Next() * std::exp(-t * 22.f) * 0.35f; });
            add(t0 + beat * 0.5f, 0.05f, [&](float t, float) { return n.Next() * std::exp(-t * 90.f) * 0.15f; });
            // Bass: root and fifth in eighths.
            for (int e = 0; e < 2; ++e) {
                // Two octaves below the chord. The fifth comes only on the second eighth of beats
                // 2 and 4: chord 57 there gives 57 - 24 + 7 = 40. The 0.45 beat length leaves a
                // small gap between notes.
                const float f = midi(chord - 24 + (e == 1 && q % 2 ? 7 : 0));
                add(t0 + static_cast<float>(e) * beat * 0.5f, beat * 0.45f,
                    [f](float t, float d) { return Saw(f * t) * Env(t, d, 0.005f, 0.05f) * 0.35f; });
            }
        }
        // Lead: a pentatonic phrase, two notes per beat, from the seed.
        for (int k = 0; k < 8; ++k) {
            // About three notes in ten become rests. A rest uses one draw, a sounding note three.
            if (n.Next() < -0.4f) continue;
            // Maps -1..1 to 0..5, and the modulo folds the top value back to 0 so the index stays
            // inside scale. A draw of 0 gives 2.5, so step 2.
            const int step = static_cast<int>((n.Next() + 1.f) * 2.5f) % 5;
            const int octave = n.Next() > 0.3f ? 12 : 0;
            // Built on the root and not on the chord, so the lead keeps to one scale while the
            // harmony moves beneath it.
            const float f = midi(rootMidi + 12 + scale[step] + octave);
            add(barStart + static_cast<float>(k) * beat * 0.5f, beat * 0.5f, [f, leadGain](float t, float d) {
                return (0.6f * Square(f * t) * 0.5f + 0.5f * Tri(f * t)) * Env(t, d, 0.01f, 0.12f) * leadGain;
            });
        }
        // Pad: the chord's triad held through the bar.
        for (int iv : {0, 4, 7}) {
            const float f = midi(chord + iv);
            add(barStart, beat * 4.f, [f](float t, float d) { return Tri(f * t) * Env(t, d, 0.3f, 0.4f) * 0.08f; });
        }
    }
    return Clip(name, std::move(b), 0.8f);
}

// Every clip by name, each synthesized the first time it is asked for: a run
// that never plays the music never spends the time to make it.
struct Entry {
    // Creates the clip object without its samples; the result is kept in clip.
    std::function<AudioClipPtr()> make;
    AudioClipPtr clip;
};

// A mono clip of a known length, made when first played.
AudioClipPtr Later(const char* name, float seconds, std::function<AudioClipPtr()> make) {
    const long frames = static_cast<long>(Frames(seconds));
    // The lambda returns a vector by value, so the samples are copied out before the temporary
    // clip from make() is gone.
    return std::make_shared<AudioClip>(name, SR, 1, frames, [make = std::move(make)] { return make()->samples(); });
}

std::map<std::string, Entry> Recipes() {
    std::map<std::string, Entry> m;
    // Each clip's length up front, its samples when first played.
    // `make` gets the length to render, for recipes that take one.
    auto put = [&](const char* name, float seconds, std::function<AudioClipPtr(float)> make) {
        // The name is captured as a pointer, so put needs string literals. The name repeated
        // inside a recipe labels just the temporary clip; lookups use this key.
        m[name] = Entry{[name, seconds, make = std::move(make)] {
                            return Later(name, seconds, [seconds, make] { return make(seconds); });
                        },
                        {}};
    };
    put("EngineLoop1", EngineLoopSeconds(55.f),
        [](float) { return EngineLoop("EngineLoop1", 55.f, 18.f, 0xE1u, 0.25f); });
    put("EngineLoop2", EngineLoopSeconds(73.f),
        [](float) { return EngineLoop("EngineLoop2", 73.f, 24.f, 0xE2u, 0.35f); });
    put("EngineLoop3", EngineLoopSeconds(98.f),
        [](float) { return EngineLoop("EngineLoop3", 98.f, 30.f, 0xE3u, 0.2f); });
    put("JetSkiLoop", EngineLoopSeconds(130.f),
        [](float) { return EngineLoop("JetSkiLoop", 130.f, 45.f, 0xE4u, 0.45f); });
    put("CountdownTick", 0.18f, [](float len) { return Tone("CountdownTick", 880.f, len, 0.003f, 0.12f, 0.4f); });
    put("StartHorn", 0.9f, [](float len) { return Horn("StartHorn", 440.f, 554.4f, len, 1.f); });
    put("CheckpointChime", kChimeSeconds, [](float) { return Chime("CheckpointChime"); });
    put("SpeedTrap", kSpeedTrapSeconds, [](float) { return SpeedTrap("SpeedTrap"); });
    put("AirWhoosh1", 0.8f, [](float len) { return Whoosh("AirWhoosh1", len, 300.f, 2500.f, 0xA1u); });
    put("AirWhoosh2", 1.2f, [](float len) { return Whoosh("AirWhoosh2", len, 200.f, 1600.f, 0xA2u); });
    put("NitroBoost", 1.4f, [](float len) { return Whoosh("NitroBoost", len, 150.f, 3200.f, 0xB0057u); });
    put("CrateCrash", kCrashSeconds, [](float) { return Crash("CrateCrash"); });
    put("ButtonClick", kClickSeconds, [](float) { return Click("ButtonClick"); });
    put("WaterRush", kWaterRushSeconds, [](float) { return WaterRush("WaterRush"); });
    put("Splash", kSplashSeconds, [](float) { return Splash("Splash"); });
    put("TrafficHorn", 0.7f, [](float len) { return Horn("TrafficHorn", 233.1f, 277.2f, len, 0.5f); });
    // The tempo appears here and in the Music call below, and the two must match.
    put("Music1", MusicSeconds(128.f), [](float) {
        const int prog[4] = {0, 5, 9, 7};
        return Music("Music1", 0x5EED1u, 128.f, 57, prog, 0.3f);
    });
    put("Music2", MusicSeconds(140.f), [](float) {
        const int prog[4] = {0, 3, 8, 10};
        return Music("Music2", 0x5EED2u, 140.f, 52, prog, 0.28f);
    });
    put("Music3", MusicSeconds(116.f), [](float) {
        const int prog[4] = {0, 7, 9, 5};
        return Music("Music3", 0x5EED3u, 116.f, 60, prog, 0.32f);
    });
    return m;
}

// Built on first use and then shared by every lookup, which also stores the created clips in it.
std::map<std::string, Entry>& All() {
    static std::map<std::string, Entry> m = Recipes();
    return m;
}

}  // namespace

// Optional, since the other calls build the map themselves; calling it early just moves that small
// cost.
void AudioLibrary::Build() { (void)All(); }

// Repeated calls return the same object, so a backend that keys its buffers by clip address can
// reuse them.
AudioClipPtr AudioLibrary::Clip(const std::string& name) {
    auto it = All().find(name);
    if (it == All().end()) return nullptr;
    if (!it->second.clip) it->second.clip = it->second.make();
    return it->second.clip;
}

// In the map's sorted key order, not the order of registration.
std::vector<std::string> AudioLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [k, v] : All()) out.push_back(k);
    return out;
}

// Cheap to call: the tracks get their lengths here, and their samples wait until they are read.
std::vector<AudioClipPtr> AudioLibrary::MusicTracks() { return {Clip("Music1"), Clip("Music2"), Clip("Music3")}; }

}  // namespace engine
