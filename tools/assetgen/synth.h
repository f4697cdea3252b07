// Synthesis: the voices a sound is made of (tone, fm, noise) with their envelopes, pitch bends,
// filters and wobbles, and the echo and reverb that voices send to. No file formats here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

using Samples = std::vector<double>;

enum class Wave { Sine, Triangle, Square, Saw };
enum class VoiceKind { Tone, Fm, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// A periodic wobble: vibrato (depth in semitones) or tremolo (depth as a fraction of the level).
struct Wobble {
    double rate = 0;  // Hz
    double depth = 0;
};

struct Filter {
    FilterType type = FilterType::None;
    double from = 1000;  // cutoff (Hz) at the start ...
    double to = 1000;    // ... gliding evenly in pitch to this one
    double q = 0.707;
    double time = 0;  // seconds the glide takes; 0: the note's length
};

// One voice: how a note of a given pitch and length sounds.
struct Voice {
    VoiceKind kind = VoiceKind::Tone;
    Wave wave = Wave::Sine;  // tone only
    double pitch = 0;        // Hz when the note names none (a drum hit, an effect layer)
    double bend = 0;         // semitones the pitch glides by ...
    double bendTime = 0;     // ... over these seconds; 0: the note's length
    double ratio = 1;        // fm: modulator frequency over carrier frequency
    double index = 0;        // fm: modulation depth in radians
    double indexDecay = 0;   // fm: time constant of the depth's fall; 0: it stays
    double attack = 0.005;   // seconds of linear rise
    double decay = 0;        // time constant of the fall from the peak to `sustain`; 0: no fall
    double sustain = 0;      // level the decay falls to
    double release = 0.05;   // seconds of fade after the note ends
    double seconds = 0;      // the note's length when the voice fixes it (effects, drums); 0: the score's
    double gain = 1;
    double drive = 0;   // soft saturation; 0: clean
    double reverb = 0;  // send levels to the clip's reverb and echo
    double echo = 0;
    Filter filter;
    Wobble vibrato;
    Wobble tremolo;
};

// The length in samples of a note of `gate` seconds, release included, cut where a decay to
// silence has faded below hearing.
std::size_t voiceLength(const Voice& voice, double gate, int rate);

// One note: `pitch` (Hz) held `gate` seconds, at `velocity` times the voice's gain. A noise voice
// draws from a generator seeded with `seed`, so the same arguments give the same samples.
Samples renderVoice(const Voice& voice, double pitch, double gate, double velocity, int rate,
                    std::uint32_t seed);

struct Reverb {
    double size = 0.7;  // how long the room rings, 0-1
    double damp = 0.4;  // how fast its highs fade, 0-1
};

struct Echo {
    double delay = 0.3;  // seconds
    double feedback = 0.35;
};

// The wet signals of the clip's reverb and echo for what the voices sent them. With `loop`, the
// input is taken as one turn of an endless loop, so the tails of its end ring on into its start;
// otherwise the output is as long as the input, which must leave room for the tails.
Samples applyReverb(const Samples& send, const Reverb& reverb, int rate, bool loop);
Samples applyEcho(const Samples& send, const Echo& echo, int rate, bool loop);

// Seconds after its input stops that the reverb or the echo still rings above hearing.
double reverbTail(const Reverb& reverb);
double echoTail(const Echo& echo);

}  // namespace assetgen
