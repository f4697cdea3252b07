/*
 * Renders single notes to samples, and works out the echo and reverb of a whole clip. renderVoice
 * sizes its output with voiceLength, then takes each sample from an oscillator, an fm pair or the
 * noise generator through filter, envelope, tremolo, drive and gain. applyReverb and applyEcho
 * build fresh delay lines and hand runOver a step that reads and rewrites them. reverbTail and
 * echoTail derive from the same feedback how long those lines ring.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A decay to silence is cut once it has fallen this many time constants (-80 dB).
constexpr double kDecayCut = 9.2;

// xorshift32: tiny, seedable and the same on every platform.
class Noise {
  public:
    // xorshift never leaves a state of 0, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483647.5 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// The correction that takes the corner off a jump at phase 0, so that saw and square waves do
// not alias into whistles at high notes.
double polyBlep(double phase, double step) {
    // Over the first step after the jump the correction runs from -1 back to 0: at step 0.01 and
    // phase 0.005 it is -0.25. The second branch mirrors this before the jump. The two zones stay
    // apart while step is at most 0.5.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - polyBlep(phase, step);
        case Wave::Square: {
            // Shifting by half a cycle puts the square's fall at phase 0, where polyBlep expects a
            // jump. Rises add the correction and falls subtract it, as the saw does.
            const double half = phase + 0.5 - std::floor(phase + 0.5);
            return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(half, step);
        }
    }
    return 0.0;
}

// With no attack the first test fails from t = 0 on, so nothing is divided by zero. Without a
// decay the sustain is ignored and the level stays at 1.
double heldLevel(const Voice& v, double t) {
    if (t < v.attack) return t / v.attack;
    if (v.decay <= 0) return 1.0;
    return v.sustain + (1.0 - v.sustain) * std::exp(-(t - v.attack) / v.decay);
}

// The release fades from the level held at the gate, so a note let go during its attack does not
// jump. With gate 0.5 and release 0.1, t = 0.525 gives 0.75 of that level.
double envelopeAt(const Voice& v, double t, double gate) {
    if (t < gate) return heldLevel(v, t);
    const double left = v.release > 0 ? 1.0 - (t - gate) / v.release : 0.0;
    return left > 0 ? heldLevel(v, gate) * left : 0.0;
}

// A state-variable filter in its trapezoidal form: stable while its cutoff moves.
class SvFilter {
  public:
    SvFilter(FilterType type, double q) : type_(type), k_(1.0 / q) {}

    void tune(double cutoff, int rate) {
        // The tangent runs to infinity at half the sample rate, so the cutoff stops at 0.45 of the
        // rate.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * rate) / rate);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    double process(double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::Lowpass:
                return v2;
            case FilterType::Highpass:
                return in - k_ * v1 - v2;
            case FilterType::Bandpass:
                return v1;
            case FilterType::None:
                break;
        }
        return in;
    }

  private:
    FilterType type_;
    double k_;
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// How far along a glide of `time` seconds is at t (0 to 1); a glide of no time is over at once.
double progress(double t, double time) { return time > 0 ? std::min(1.0, t / time) : 1.0; }

}  // namespace

std::size_t voiceLength(const Voice& voice, double gate, int rate) {
    double seconds = gate + voice.release;
    // Only a decay to exactly 0 can end early: attack 0.01 and decay 0.1 cut a 2 s note to 0.93 s.
    if (voice.decay > 0 && voice.sustain == 0)
        seconds = std::min(seconds, voice.attack + kDecayCut * voice.decay);
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

Samples renderVoice(const Voice& v, double pitch, double gate, double velocity, int rate,
                    std::uint32_t seed) {
    Samples out(voiceLength(v, gate, rate));
    const double bendTime = v.bendTime > 0 ? v.bendTime : gate;
    const double filterTime = v.filter.time > 0 ? v.filter.time : gate;
    const double level = v.gain * velocity;
    // Scales tanh so that a level of 1 stays 1; at drive 2 an input of 0.5 comes out near 0.79.
    const double driveNorm = v.drive > 0 ? 1.0 / std::tanh(v.drive) : 1.0;
    Noise noise(seed);
    SvFilter filter(v.filter.type, v.filter.q);
    // Raised to the glide's progress, the ratio moves the cutoff evenly in pitch: from 400 to 1600
    // Hz it is at 800 halfway. The start must not be 0.
    const double cutoffRatio = v.filter.to / v.filter.from;
    double phase = 0;
    double modPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The cutoff moves slowly next to the signal, so retuning every 16 samples is enough.
        if (v.filter.type != FilterType::None && i % 16 == 0)
            filter.tune(v.filter.from * std::pow(cutoffRatio, progress(t, filterTime)), rate);
        double source = 0;
        if (v.kind == VoiceKind::Noise) {
            source = noise.next();
        } else {
            double semitones = v.bend * progress(t, bendTime);
            if (v.vibrato.depth > 0) semitones += v.vibrato.depth * std::sin(kTwoPi * v.vibrato.rate * t);
            const double freq = pitch * std::exp2(semitones / 12.0);
            const double step = std::min(freq / rate, 0.5);
            if (v.kind == VoiceKind::Tone) {
                source = oscillator(v.wave, phase, step);
            } else {
                const double index = v.indexDecay > 0 ? v.index * std::exp(-t / v.indexDecay) : v.index;
                source = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
                modPhase += step * v.ratio;
                modPhase -= std::floor(modPhase);
            }
            // Adding up steps keeps the wave unbroken while bend and vibrato change the frequency.
            phase += step;
            phase -= std::floor(phase);
        }
        double value = filter.process(source) * envelopeAt(v, t, gate);
        if (v.tremolo.depth > 0)
            value *= 1.0 - v.tremolo.depth * (0.5 + 0.5 * std::sin(kTwoPi * v.tremolo.rate * t));
        // Drive follows the envelope and tremolo, so a note saturates less as it fades; gain and
        // velocity come after and change only loudness.
        if (v.drive > 0) value = std::tanh(v.drive * value) * driveNorm;
        out[i] = value * level;
    }
    return out;
}

namespace {

// A delay line run over the input once, or twice for a loop so that what rings at its end is
// heard again at its start; `step` maps one input sample to one output sample.
template <class Step>
Samples runOver(const Samples& in, bool loop, Step&& step) {
    Samples out(in.size());
    // A loop's first pass only fills the delays and its output is dropped, so the step must keep
    // its state outside the call.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            const double y = step(in[i]);
            if (pass == 1) out[i] = y;
        }
    }
    return out;
}

class Delay {
  public:
    explicit Delay(std::size_t length) : buffer_(std::max<std::size_t>(1, length)) {}
    // Holds the value written a full length ago until it is overwritten, so callers read, write,
    // then advance.
    double& at() { return buffer_[index_]; }
    void advance() { index_ = index_ + 1 == buffer_.size() ? 0 : index_ + 1; }

  private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

// The room's comb and all-pass delays (in samples at 44.1 kHz), chosen with no common factors.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};

// Sizes from 0 to 1 give 0.7 to 0.98, below 1, so the ringing dies away.
double combFeedback(const Reverb& r) { return 0.7 + 0.28 * r.size; }

}  // namespace

Samples applyReverb(const Samples& send, const Reverb& r, int rate, bool loop) {
    const double scale = rate / 44100.0;
    std::vector<Delay> combs;
    std::vector<double> lows(kCombs.size(), 0.0);
    for (int length : kCombs) combs.emplace_back(static_cast<std::size_t>(length * scale));
    std::vector<Delay> allPasses;
    for (int length : kAllPasses) allPasses.emplace_back(static_cast<std::size_t>(length * scale));
    const double feedback = combFeedback(r);
    const double damp = 0.4 * r.damp;
    return runOver(send, loop, [&](double x) {
        const double in = 0.015 * x;
        double sum = 0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            double& cell = combs[c].at();
            const double out = cell;
            // A one-pole lowpass in the feedback path, so highs lose more than lows on each round.
            lows[c] = out * (1.0 - damp) + lows[c] * damp;
            cell = in + lows[c] * feedback;
            combs[c].advance();
            sum += out;
        }
        for (Delay& pass : allPasses) {
            double& cell = pass.at();
            const double out = cell - sum;
            cell = sum + cell * 0.5;
            pass.advance();
            sum = out;
        }
        return 3.0 * sum;
    });
}

Samples applyEcho(const Samples& send, const Echo& e, int rate, bool loop) {
    Delay line(static_cast<std::size_t>(std::llround(e.delay * rate)));
    return runOver(send, loop, [&](double x) {
        double& cell = line.at();
        const double out = cell;
        // Only repeats are returned, not the input: with delay 0.3 and feedback 0.35, a click
        // comes back in full at 0.3 s and at 0.35 at 0.6 s.
        cell = x + out * e.feedback;
        line.advance();
        return out;
    });
}

double reverbTail(const Reverb& r) {
    const double longest = kCombs.back() / 44100.0;
    // The time the longest comb, the slowest to fade, takes to fall by 60 dB, three factors of
    // ten; size 0.7 gives about 2.3 s.
    return 3.0 * longest / -std::log10(combFeedback(r));
}

double echoTail(const Echo& e) {
    if (e.feedback <= 0) return e.delay;
    // Counts repeats until they fall below a thousandth: feedback 0.35 needs 7, so a 0.3 s delay
    // gives 2.4 s. Feedback must be below 1.
    return e.delay * (1.0 + std::ceil(std::log(0.001) / std::log(e.feedback)));
}

}  // namespace assetgen
