// Sound: the clip kinds a manifest names (tone, sweep, noise, drum, music), their synthesis, and
// 16-bit mono WAV encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "entry.h"

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr double kMaxSoundSeconds = 60.0;

enum class Wave { Sine, Square, Triangle, Saw };
enum class SoundKind { Tone, Sweep, Noise, Drum, Music };

struct Envelope {
    double attack = 0.005;
    double release = 0.05;
};

struct SoundParams {
    SoundKind kind = SoundKind::Tone;
    double volume = 0.5;
    double seconds = 0;
    double freq = 0;
    double to = 0;
    Wave wave = Wave::Sine;
    Envelope envelope;
    std::uint32_t seed = 1;
    double bpm = 120;
    int stepsPerBeat = 2;
    int bars = 1;
    int beatsPerBar = 4;
    std::string pattern;
    std::vector<double> notes;  // Hz; 0 is a rest
};

using Samples = std::vector<double>;

// The samples of a clip, each about -1 to 1 before the volume is applied.
Samples synthesize(const SoundParams& s);

// 16-bit PCM mono at kSampleRate; samples are scaled by `volume` and clipped.
Bytes encodeWav(const Samples& samples, double volume);

// Reads and checks the fields of one entry of "sounds".
SoundParams readSound(const Entry& entry);

}  // namespace assetgen
