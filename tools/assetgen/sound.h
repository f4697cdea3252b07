// Sound: the two kinds of clip a manifest names, effects (layers of voices at given times) and
// music (instruments playing written parts, section after section), read from their entries,
// mixed with their echo and reverb, and encoded as 16-bit mono WAV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entry.h"
#include "score.h"
#include "synth.h"

namespace assetgen {

constexpr double kMaxEffectSeconds = 10.0;
constexpr double kMaxMusicSeconds = 120.0;

enum class SoundKind { Effect, Music };

// A voice of an effect, starting `at` seconds into it and lasting its voice's `seconds`.
struct Layer {
    Voice voice;
    double at = 0;
};

// Every note of an instrument sounds all of its voices together.
struct Instrument {
    std::string name;
    std::vector<Voice> voices;
};

struct Part {
    std::size_t instrument = 0;
    std::vector<ScoreNote> notes;
};

struct Section {
    std::string name;
    int bars = 1;
    std::vector<Part> parts;
};

struct SoundParams {
    SoundKind kind = SoundKind::Effect;
    double volume = 0.5;  // the peak level
    int rate = 44100;
    std::uint32_t seed = 1;
    Reverb reverb;
    Echo echo;

    std::vector<Layer> layers;  // effect

    double bpm = 120;  // music
    int beatsPerBar = 4;
    bool loop = true;
    std::vector<Instrument> instruments;
    std::vector<Section> sections;
    std::vector<std::size_t> form;  // the sections in the order they play
};

// The clip's samples at its rate, peaking at its volume. Music that loops lasts exactly its
// bars, and what rings past its end is heard at its start, so it loops without a seam.
Samples synthesize(const SoundParams& s);

// 16-bit PCM mono at `rate`; samples outside -1 to 1 are clipped.
Bytes encodeWav(const Samples& samples, int rate);

// Reads and checks the fields of one entry of "sounds".
SoundParams readSound(const Entry& entry);

}  // namespace assetgen
