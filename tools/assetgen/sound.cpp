#include "sound.h"

#include <optional>

namespace assetgen {
namespace {

std::size_t sampleCount(double seconds) {
    return static_cast<std::size_t>(std::nearbyint(seconds * kSampleRate));
}

double waveAt(Wave wave, double phase) {
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0;
    }
    return 0;
}

double envelopeAt(const Envelope& env, double t, double length) {
    const double rise = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
    const double fall = env.release > 0 ? std::min(1.0, (length - t) / env.release) : 1.0;
    return std::max(0.0, rise * fall);
}

// xorshift32: tiny, seedable and the same on every platform.
class Noise {
  public:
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

Samples synthTone(const SoundParams& s, double from, double to) {
    Samples out(sampleCount(s.seconds));
    const double length = static_cast<double>(out.size()) / kSampleRate;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double freq = from + (to - from) * (length > 0 ? t / length : 0.0);
        out[i] = waveAt(s.wave, phase) * envelopeAt(s.envelope, t, length);
        phase += freq / kSampleRate;
    }
    return out;
}

Samples synthNoise(const SoundParams& s) {
    Samples out(sampleCount(s.seconds));
    const double length = static_cast<double>(out.size()) / kSampleRate;
    Noise noise(s.seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = noise.next() * envelopeAt(s.envelope, static_cast<double>(i) / kSampleRate, length);
    }
    return out;
}

// One drum hit added at `start`; what runs past the end continues at the start of the loop.
void addHit(Samples& out, std::size_t start, char hit, Noise& noise) {
    const double seconds = hit == 'k' ? 0.3 : hit == 's' ? 0.2 : 0.06;
    const std::size_t length = std::min(sampleCount(seconds), out.size());
    double phase = 0;
    double previous = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        if (hit == 'k') {
            v = std::sin(2 * kPi * phase) * std::exp(-t / 0.08);
            phase += (50.0 + 100.0 * std::exp(-t / 0.03)) / kSampleRate;
        } else if (hit == 's') {
            v = 0.6 * noise.next() * std::exp(-t / 0.05) +
                0.4 * std::sin(2 * kPi * 185.0 * t) * std::exp(-t / 0.03);
        } else {
            const double n = noise.next();
            v = 0.5 * (n - previous) * std::exp(-t / 0.015);
            previous = n;
        }
        out[(start + i) % out.size()] += v;
    }
}

Samples synthDrum(const SoundParams& s) {
    const std::size_t steps = s.pattern.size();
    Samples out(sampleCount(steps * 60.0 / s.bpm / s.stepsPerBeat));
    Noise noise(s.seed);
    for (std::size_t step = 0; step < steps; ++step) {
        if (s.pattern[step] == '.') continue;
        addHit(out, step * out.size() / steps, s.pattern[step], noise);
    }
    return out;
}

Samples synthMusic(const SoundParams& s) {
    const std::size_t steps = static_cast<std::size_t>(s.bars) * s.beatsPerBar * s.stepsPerBeat;
    Samples out(sampleCount(s.bars * s.beatsPerBar * 60.0 / s.bpm));
    const Envelope envelope{0.01, 0.05};
    for (std::size_t step = 0; step < steps; ++step) {
        const double freq = s.notes[step % s.notes.size()];
        if (freq <= 0) continue;
        // Whole-sample step bounds tile the clip exactly, and every note fades out inside its
        // own step, so the end meets the start without a click.
        const std::size_t begin = step * out.size() / steps;
        const std::size_t end = (step + 1) * out.size() / steps;
        const double length = static_cast<double>(end - begin) / kSampleRate;
        for (std::size_t i = begin; i < end; ++i) {
            const double t = static_cast<double>(i - begin) / kSampleRate;
            out[i] += waveAt(s.wave, freq * t) * envelopeAt(envelope, t, length);
        }
    }
    return out;
}

}  // namespace

Samples synthesize(const SoundParams& s) {
    switch (s.kind) {
        case SoundKind::Tone:
            return synthTone(s, s.freq, s.freq);
        case SoundKind::Sweep:
            return synthTone(s, s.freq, s.to);
        case SoundKind::Noise:
            return synthNoise(s);
        case SoundKind::Drum:
            return synthDrum(s);
        case SoundKind::Music:
            return synthMusic(s);
    }
    return {};
}

namespace {

void putLe(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

Bytes encodeWav(const Samples& samples, double volume) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    putLe(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);               // fmt chunk size
    putLe(out, 1, 2);                // PCM
    putLe(out, 1, 2);                // mono
    putLe(out, kSampleRate, 4);      // sample rate
    putLe(out, kSampleRate * 2, 4);  // byte rate
    putLe(out, 2, 2);                // block align
    putLe(out, 16, 2);               // bits per sample
    putTag(out, "data");
    putLe(out, dataSize, 4);
    for (double v : samples) {
        const auto pcm = static_cast<std::int16_t>(std::nearbyint(std::clamp(v * volume, -1.0, 1.0) * 32767));
        putLe(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return out;
}

namespace {

// "A4" -> 440 Hz; "." -> 0 (rest); nothing when the text is not a note.
std::optional<double> noteFrequency(const std::string& note) {
    if (note == ".") return 0.0;
    static constexpr std::array<int, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Wave readWave(const Entry& entry, const std::string& fallback) {
    const std::string name = entry.text("wave", fallback);
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    entry.fail("unknown wave " + inQuotes(name) + " (expected one of sine, square, triangle, saw)");
}

Envelope readEnvelope(const Entry& entry, double seconds) {
    Envelope env;
    env.attack = std::min(env.attack, seconds);
    env.release = std::min(env.release, seconds);
    if (!entry.has("envelope")) return env;
    const Entry fields(entry.field("envelope"), entry.where() + " envelope");
    fields.allowOnly({"attack", "release"});
    env.attack = fields.number("attack", 0.0, seconds, env.attack);
    env.release = fields.number("release", 0.0, seconds, env.release);
    return env;
}

}  // namespace

SoundParams readSound(const Entry& entry) {
    SoundParams s;
    const std::string kind = entry.text("kind");
    s.volume = entry.number("volume", 0.0, 1.0, s.volume);
    const int maxSeed = 2147483647;
    if (kind == "tone" || kind == "sweep") {
        s.kind = kind == "tone" ? SoundKind::Tone : SoundKind::Sweep;
        if (s.kind == SoundKind::Tone) {
            entry.allowOnly({"path", "kind", "volume", "freq", "seconds", "wave", "envelope"});
            s.freq = entry.number("freq", 1.0, 20000.0);
        } else {
            entry.allowOnly({"path", "kind", "volume", "from", "to", "seconds", "wave", "envelope"});
            s.freq = entry.number("from", 1.0, 20000.0);
            s.to = entry.number("to", 1.0, 20000.0);
        }
        s.seconds = entry.number("seconds", 0.001, kMaxSoundSeconds);
        s.wave = readWave(entry, "sine");
        s.envelope = readEnvelope(entry, s.seconds);
    } else if (kind == "noise") {
        s.kind = SoundKind::Noise;
        entry.allowOnly({"path", "kind", "volume", "seconds", "seed", "envelope"});
        s.seconds = entry.number("seconds", 0.001, kMaxSoundSeconds);
        s.seed = static_cast<std::uint32_t>(entry.integer("seed", 0, maxSeed, 1));
        s.envelope = readEnvelope(entry, s.seconds);
    } else if (kind == "drum") {
        s.kind = SoundKind::Drum;
        entry.allowOnly({"path", "kind", "volume", "bpm", "pattern", "steps_per_beat", "seed"});
        s.bpm = entry.number("bpm", 20.0, 400.0);
        s.stepsPerBeat = entry.integer("steps_per_beat", 1, 8, s.stepsPerBeat);
        s.seed = static_cast<std::uint32_t>(entry.integer("seed", 0, maxSeed, 1));
        s.pattern = entry.text("pattern");
        const bool valid = !s.pattern.empty() && s.pattern.find_first_not_of("ksh.") == std::string::npos;
        if (!valid) entry.fail("\"pattern\" must be steps of k (kick), s (snare), h (hat) or . (rest)");
        if (s.pattern.size() * 60.0 / s.bpm / s.stepsPerBeat > kMaxSoundSeconds) {
            entry.fail("the pattern lasts more than " + formatNumber(kMaxSoundSeconds) + " seconds");
        }
    } else if (kind == "music") {
        s.kind = SoundKind::Music;
        entry.allowOnly(
            {"path", "kind", "volume", "bpm", "bars", "beats_per_bar", "steps_per_beat", "notes", "wave"});
        s.bpm = entry.number("bpm", 20.0, 400.0);
        s.bars = entry.integer("bars", 1, 64);
        s.beatsPerBar = entry.integer("beats_per_bar", 1, 16, s.beatsPerBar);
        s.stepsPerBeat = entry.integer("steps_per_beat", 1, 8, s.stepsPerBeat);
        s.wave = readWave(entry, "triangle");
        if (s.bars * s.beatsPerBar * 60.0 / s.bpm > kMaxSoundSeconds) {
            entry.fail("the loop lasts more than " + formatNumber(kMaxSoundSeconds) + " seconds");
        }
        const Json& notes = entry.array("notes");
        if (notes.empty()) entry.fail("\"notes\" must not be empty");
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::optional<double> freq =
                notes[i].is_string() ? noteFrequency(notes[i].get<std::string>()) : std::nullopt;
            if (!freq) {
                entry.fail("\"notes\"[" + std::to_string(i) + "] " + notes[i].dump() +
                           " is not a note (expected e.g. \"C4\", \"F#3\", \"Bb2\", or \".\" for a rest)");
            }
            s.notes.push_back(*freq);
        }
    } else {
        entry.fail("unknown sound kind " + inQuotes(kind) +
                   " (expected one of tone, sweep, noise, drum, music)");
    }
    return s;
}

}  // namespace assetgen
