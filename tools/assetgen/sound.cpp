/*
 * Reads a sound's manifest entry into SoundParams, renders those parameters to samples, and packs
 * samples into a mono 16-bit WAV. An effect is a set of layers placed by time; music is a form of
 * sections whose parts are played by instruments. Both are reduced to a stream of Strikes, which
 * synthesize renders one by one into a Mix, after a first pass over the same stream to size the
 * buffer when the clip does not loop. The reading half checks what rendering takes for granted,
 * such as section and instrument indices and a pitch for plain hits.
 */
#include "sound.h"

#include <functional>
#include <map>
#include <optional>

namespace assetgen {
namespace {

// Every note gets its own noise, drawn from the clip's seed and the note's place in the clip.
std::uint32_t noteSeed(std::uint32_t seed, std::uint32_t note) {
    // Unsigned arithmetic wraps, so overflow is harmless here. The same seed and note give the
    // same result, which makes a clip repeatable. The + 1 keeps seed 0 with note 0 away from zero,
    // a value that the steps below would leave at zero.
    std::uint32_t x = seed * 0x9E3779B9u + note * 0x85EBCA6Bu + 1u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// The dry signal and what the voices send to the reverb and the echo.
class Mix {
  public:
    // The three buffers share one length, which must not be zero when looping because add() takes
    // a remainder by it.
    Mix(std::size_t length, bool loop) : dry_(length), reverb_(length), echo_(length), loop_(loop) {}

    // In a loop a note that runs past the end carries on at the beginning: with 100 samples, a
    // note of 20 starting at 90 fills 90 to 99 and then 0 to 9. A one-shot drops whatever lies
    // beyond its end.
    void add(const Voice& voice, const Samples& note, std::size_t start) {
        const std::size_t size = dry_.size();
        for (std::size_t i = 0; i < note.size(); ++i) {
            std::size_t at = start + i;
            if (at >= size) {
                if (!loop_) break;
                at %= size;
            }
            dry_[at] += note[i];
            reverb_[at] += note[i] * voice.reverb;
            echo_[at] += note[i] * voice.echo;
        }
        usesReverb_ = usesReverb_ || voice.reverb > 0;
        usesEcho_ = usesEcho_ || voice.echo > 0;
    }

    // Reverb and echo each run once over the sum of what the voices sent, not once per note, and
    // are left out when no voice sent anything. Each works from its own send, so the echo is not
    // fed through the reverb.
    Samples finish(const SoundParams& s) const {
        Samples out = dry_;
        const auto addWet = [&out](const Samples& wet) {
            for (std::size_t i = 0; i < out.size(); ++i) out[i] += wet[i];
        };
        if (usesReverb_) addWet(applyReverb(reverb_, s.reverb, s.rate, loop_));
        if (usesEcho_) addWet(applyEcho(echo_, s.echo, s.rate, loop_));
        return out;
    }

  private:
    Samples dry_, reverb_, echo_;
    bool loop_;
    bool usesReverb_ = false;
    bool usesEcho_ = false;
};

// One note of one voice, placed `start` samples into the clip.
struct Strike {
    // Borrowed from the SoundParams being rendered, so a Strike is valid only while those live
    // unchanged.
    const Voice* voice;
    double pitch;
    // Seconds.
    double gate;
    double velocity;
    std::size_t start;
};

// Rounds an absolute time to the nearest sample: 0.5 s at 44100 is 22050. Because each start is
// computed from the clip's beginning, rounding errors do not add up from note to note. The time
// must not be negative, since the result is unsigned.
std::size_t startSample(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

void forEachLayer(const SoundParams& s, const std::function<void(const Strike&)>& visit) {
    for (const Layer& layer : s.layers)
        visit({&layer.voice, layer.voice.pitch, layer.voice.seconds, 1.0, startSample(layer.at, s.rate)});
}

// Four beats at 120 bpm last 4 * 60 / 120 = 2 seconds.
double barSeconds(const SoundParams& s) { return s.beatsPerBar * 60.0 / s.bpm; }

// A section counts each time the form names it: a 4-bar section listed twice adds 8 bars.
int formBars(const SoundParams& s) {
    int bars = 0;
    for (std::size_t section : s.form) bars += s.sections[section].bars;
    return bars;
}

// Walks the form in playing order and must visit in the same order on each call, since synthesize
// numbers the strikes to seed their noise.
void forEachNote(const SoundParams& s, const std::function<void(const Strike&)>& visit) {
    const double bar = barSeconds(s);
    int offset = 0;
    for (std::size_t index : s.form) {
        const Section& section = s.sections[index];
        for (const Part& part : section.parts) {
            for (const ScoreNote& note : part.notes) {
                // With 2-second bars, a note at 0.5 in a section that begins after 4 bars starts
                // at 9 s, sample 396900 at a rate of 44100.
                const std::size_t start = startSample((offset + note.start) * bar, s.rate);
                for (const Voice& voice : s.instruments[part.instrument].voices) {
                    // A voice with a duration of its own ignores the written length, so a drum can
                    // ring equally long on short and long steps.
                    const double gate = voice.seconds > 0 ? voice.seconds : note.length * bar;
                    // Noise is struck once per note, not once per pitch; otherwise a three-note
                    // chord would stack three bursts. A hit without pitches falls back to the
                    // voice's own pitch.
                    if (voice.kind == VoiceKind::Noise || note.pitches.empty()) {
                        visit({&voice, voice.pitch, gate, note.velocity, start});
                        continue;
                    }
                    for (double pitch : note.pitches) visit({&voice, pitch, gate, note.velocity, start});
                }
            }
        }
        // Moves on only after all parts are done, so that the parts of a section sound together.
        offset += section.bars;
    }
}

// Cuts the echo and reverb tail of a one-shot, which was given room enough, where it has fallen
// 60 dB below the peak, fading its last 10 ms so that the cut is not heard. The voices themselves
// end where they end (`voicesEnd`).
void endTailAtSilence(Samples& samples, std::size_t voicesEnd, int rate) {
    // Without a tail there is nothing to trim, and the clip keeps its length and its ending.
    if (samples.size() <= voicesEnd) return;
    double peak = 0;
    for (double v : samples) peak = std::max(peak, std::abs(v));
    // A silent clip has peak 0, so its whole tail goes and the search stops at voicesEnd.
    std::size_t end = samples.size();
    while (end > voicesEnd && std::abs(samples[end - 1]) <= peak * 1e-3) --end;
    samples.resize(end);
    // The fade takes at most a quarter of the clip: 441 samples at 44100, but 100 if only 400
    // remain. Counted back from the end, a fade of 4 samples would scale by 0.2, 0.4, 0.6 and 0.8.
    const std::size_t fade = std::min<std::size_t>(end / 4, static_cast<std::size_t>(rate / 100));
    for (std::size_t i = 0; i < fade; ++i)
        samples[end - 1 - i] *= static_cast<double>(i + 1) / static_cast<double>(fade + 1);
}

}  // namespace

// Sizes the clip, renders and mixes the strikes, adds the effects, trims a one-shot and finally
// sets the volume. Levels are left alone until that last step, so voices may add up beyond 1 on
// the way.
Samples synthesize(const SoundParams& s) {
    const bool music = s.kind == SoundKind::Music;
    const bool loop = music && s.loop;
    const auto forEach = [&](const std::function<void(const Strike&)>& visit) {
        if (music) {
            forEachNote(s, visit);
        } else {
            forEachLayer(s, visit);
        }
    };

    // Music lasts at least as long as its form, which keeps rests at the end. An effect starts
    // from 0 and grows to the end of its longest layer.
    std::size_t length = music ? startSample(formBars(s) * barSeconds(s), s.rate) : 0;
    std::size_t voicesEnd = length;
    // A loop keeps exactly the length of its form so that it repeats on the beat; Mix wraps
    // whatever rings past the end.
    if (!loop) {
        double tail = 0;
        forEach([&](const Strike& strike) {
            length = std::max(length, strike.start + voiceLength(*strike.voice, strike.gate, s.rate));
            // Reverb and echo ring side by side, so the longer tail is enough room for both. Only
            // effects that some voice feeds are counted.
            if (strike.voice->reverb > 0) tail = std::max(tail, reverbTail(s.reverb));
            if (strike.voice->echo > 0) tail = std::max(tail, echoTail(s.echo));
        });
        voicesEnd = length;
        length += startSample(tail, s.rate);
    }

    // At least one sample, so that the remainder in Mix::add has a divisor.
    Mix mix(std::max<std::size_t>(1, length), loop);
    // Numbers the strikes across the whole clip. Adding a note therefore changes the noise seeds
    // of the notes visited after it.
    std::uint32_t count = 0;
    forEach([&](const Strike& strike) {
        const Samples note = renderVoice(*strike.voice, strike.pitch, strike.gate, strike.velocity, s.rate,
                                         noteSeed(s.seed, count++));
        mix.add(*strike.voice, note, strike.start);
    });
    Samples out = mix.finish(s);
    if (!loop) endTailAtSilence(out, voicesEnd, s.rate);

    // Scales the clip so that its loudest sample lands on the volume: a peak of 0.5 with volume
    // 0.8 multiplies by 1.6. This has to follow the effects, which change the peak. Silence is
    // left as it is, since it would divide by zero.
    double peak = 0;
    for (double v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : out) v *= s.volume / peak;
    return out;
}

namespace {

// Low byte first whatever the machine's own order: 0x1234 in two bytes goes out as 34 12.
void putLe(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Takes exactly four characters and writes no terminator, hence the trailing space in "fmt ".
void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

Bytes encodeWav(const Samples& samples, int rate) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const auto sampleRate = static_cast<std::uint32_t>(rate);
    Bytes out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    putLe(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);              // fmt chunk size
    putLe(out, 1, 2);               // PCM
    putLe(out, 1, 2);               // mono
    putLe(out, sampleRate, 4);      // sample rate
    putLe(out, sampleRate * 2, 4);  // byte rate
    putLe(out, 2, 2);               // block align
    putLe(out, 16, 2);              // bits per sample
    putTag(out, "data");
    putLe(out, dataSize, 4);
    for (double v : samples) {
        // The clamp must come before the conversion, because a value outside the 16-bit range has
        // no defined result. Both ends are scaled by 32767, so -1 becomes -32767 and silence stays
        // at 0.
        const auto pcm = static_cast<std::int16_t>(std::nearbyint(std::clamp(v, -1.0, 1.0) * 32767));
        putLe(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return out;
}

namespace {

const int kMaxSeed = 2147483647;

// Extends the place name with the key, so that an error in a nested object says which object it is
// in.
Entry subEntry(const Entry& entry, const char* key) {
    return Entry(entry.field(key), entry.where() + " " + key);
}

// A pitch in Hz, or a note name such as "C5".
double readPitch(const Entry& entry, const char* key) {
    const Json& value = entry.field(key);
    if (value.is_string()) {
        const std::optional<double> freq = noteFrequency(value.get<std::string>());
        if (!freq) entry.fail(inQuotes(key) + " " + value.dump() + " is not a note (expected e.g. \"C4\")");
        return *freq;
    }
    return entry.number(key, 1.0, 20000.0);
}

// A missing field gives the fallback without complaint, so a caller that requires the field must
// test for it. The map is sorted, which puts the names in the message in alphabetical order.
// Nothing is returned after entry.fail, which must not come back.
template <class T>
T readChoice(const Entry& entry, const char* key, const std::map<std::string, T>& choices, T fallback) {
    if (!entry.has(key)) return fallback;
    const std::string name = entry.text(key);
    const auto it = choices.find(name);
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [choice, value] : choices) names += (names.empty() ? "" : ", ") + choice;
    entry.fail("unknown " + std::string(key) + " " + inQuotes(name) + " (expected one of " + names + ")");
}

// A missing wobble is a default one. The caller sets the depth limit because its meaning differs:
// up to 24 for vibrato but 1 for tremolo.
Wobble readWobble(const Entry& entry, const char* key, double maxDepth) {
    if (!entry.has(key)) return {};
    const Entry fields = subEntry(entry, key);
    fields.allowOnly({"rate", "depth"});
    return {fields.number("rate", 0.0, 100.0), fields.number("depth", 0.0, maxDepth)};
}

Filter readFilter(const Entry& entry) {
    if (!entry.has("filter")) return {};
    const Entry fields = subEntry(entry, "filter");
    fields.allowOnly({"type", "from", "to", "q", "time"});
    Filter filter;
    filter.type = readChoice<FilterType>(fields, "type",
                                         {{"lowpass", FilterType::Lowpass},
                                          {"highpass", FilterType::Highpass},
                                          {"bandpass", FilterType::Bandpass}},
                                         FilterType::None);
    // None is not among the choices, so it can only be the fallback for a missing type.
    if (filter.type == FilterType::None) fields.fail("missing field \"type\"");
    filter.from = fields.number("from", 10.0, 20000.0);
    // Without "to" the filter stays put: "from" 800 alone runs from 800 to 800.
    filter.to = fields.number("to", 10.0, 20000.0, filter.from);
    filter.q = fields.number("q", 0.1, 30.0, filter.q);
    filter.time = fields.number("time", 0.0, kMaxMusicSeconds, 0.0);
    return filter;
}

enum class VoiceUse { Layer, Instrument };

// Reads the kind first, because it decides which keys are allowed; a noise voice with a "wave" or
// "pitch" is refused rather than ignored. After allowOnly, fields foreign to the kind are known to
// be absent, so most can be read unconditionally and yield their defaults.
Voice readVoice(const Entry& entry, VoiceUse use) {
    if (!entry.has("voice")) entry.fail("missing field \"voice\"");
    Voice v;
    v.kind = readChoice<VoiceKind>(
        entry, "voice", {{"tone", VoiceKind::Tone}, {"fm", VoiceKind::Fm}, {"noise", VoiceKind::Noise}},
        VoiceKind::Tone);
    std::vector<std::string_view> keys = {"voice", "attack", "decay",  "sustain", "release", "seconds",
                                          "gain",  "drive",  "reverb", "echo",    "filter",  "tremolo"};
    if (v.kind != VoiceKind::Noise) keys.insert(keys.end(), {"pitch", "bend", "bend_time", "vibrato"});
    if (v.kind == VoiceKind::Tone) keys.push_back("wave");
    if (v.kind == VoiceKind::Fm) keys.insert(keys.end(), {"ratio", "index", "index_decay"});
    if (use == VoiceUse::Layer) keys.push_back("at");
    entry.allowOnly(keys);

    // A layer has no score to supply a pitch, so it must state one. An instrument may leave it
    // out, and readSections then checks that nothing needs it.
    if (v.kind != VoiceKind::Noise && (use == VoiceUse::Layer || entry.has("pitch")))
        v.pitch = readPitch(entry, "pitch");
    v.bend = entry.number("bend", -96.0, 96.0, 0.0);
    v.bendTime = entry.number("bend_time", 0.0, kMaxMusicSeconds, 0.0);
    v.vibrato = readWobble(entry, "vibrato", 24.0);
    v.wave = readChoice<Wave>(
        entry, "wave",
        {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}},
        Wave::Sine);
    v.ratio = entry.number("ratio", 0.01, 32.0, v.ratio);
    v.index = entry.number("index", 0.0, 50.0, v.index);
    v.indexDecay = entry.number("index_decay", 0.0, kMaxMusicSeconds, v.indexDecay);
    v.attack = entry.number("attack", 0.0, 10.0, v.attack);
    v.decay = entry.number("decay", 0.0, 30.0, v.decay);
    v.sustain = entry.number("sustain", 0.0, 1.0, v.sustain);
    // A release of no time at all would end every note with a click.
    v.release = entry.number("release", 0.001, 10.0, v.release);
    // A layer must say how long it lasts. For an instrument 0 is the marker for "as long as the
    // written note", which forEachNote tests for.
    v.seconds = use == VoiceUse::Layer ? entry.number("seconds", 0.001, kMaxEffectSeconds)
                                       : entry.number("seconds", 0.001, kMaxMusicSeconds, 0.0);
    v.gain = entry.number("gain", 0.0, 4.0, v.gain);
    v.drive = entry.number("drive", 0.0, 20.0, v.drive);
    v.reverb = entry.number("reverb", 0.0, 1.0, v.reverb);
    v.echo = entry.number("echo", 0.0, 1.0, v.echo);
    v.filter = readFilter(entry);
    v.tremolo = readWobble(entry, "tremolo", 1.0);
    return v;
}

void readSpace(const Entry& entry, SoundParams& s) {
    if (entry.has("reverb")) {
        const Entry fields = subEntry(entry, "reverb");
        fields.allowOnly({"size", "damp"});
        s.reverb.size = fields.number("size", 0.0, 1.0, s.reverb.size);
        s.reverb.damp = fields.number("damp", 0.0, 1.0, s.reverb.damp);
    }
    if (entry.has("echo")) {
        const Entry fields = subEntry(entry, "echo");
        fields.allowOnly({"delay", "feedback"});
        s.echo.delay = fields.number("delay", 0.01, 2.0, s.echo.delay);
        s.echo.feedback = fields.number("feedback", 0.0, 0.9, s.echo.feedback);
    }
}

// Needs at least one layer, and places each by its own start time, so layers may overlap.
void readEffect(const Entry& entry, SoundParams& s) {
    entry.allowOnly({"path", "kind", "volume", "rate", "seed", "reverb", "echo", "layers"});
    const Json& layers = entry.array("layers");
    if (layers.empty()) entry.fail("\"layers\" must not be empty");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Entry item(layers[i], entry.where() + " layers[" + std::to_string(i) + "]");
        Layer layer;
        layer.voice = readVoice(item, VoiceUse::Layer);
        layer.at = item.number("at", 0.0, kMaxEffectSeconds, 0.0);
        // Covers the start plus the stated seconds; the release is not part of this sum.
        if (layer.at + layer.voice.seconds > kMaxEffectSeconds)
            item.fail("ends after " + formatNumber(kMaxEffectSeconds) + " seconds");
        s.layers.push_back(std::move(layer));
    }
}

// A non-empty object of items by name, such as "instruments" or "sections".
const Json& namedItems(const Entry& entry, const char* key) {
    // The result refers into the entry's JSON and is not a copy. The key doubles as the plural
    // noun in the message.
    const Json& items = entry.field(key);
    if (!items.is_object() || items.empty()) entry.fail(inQuotes(key) + " must be an object of named " + key);
    return items;
}

// An instrument is either one voice object or an array of them, which sound together on each note.
// Both end up as a list, so rendering needs no special case.
void readInstruments(const Entry& entry, SoundParams& s) {
    for (const auto& [name, value] : namedItems(entry, "instruments").items()) {
        const std::string where = entry.where() + " instruments " + inQuotes(name);
        Instrument instrument{name, {}};
        if (value.is_array()) {
            if (value.empty()) throw InputError(where + ": must have at least one voice");
            for (std::size_t i = 0; i < value.size(); ++i)
                instrument.voices.push_back(
                    readVoice(Entry(value[i], where + "[" + std::to_string(i) + "]"), VoiceUse::Instrument));
        } else {
            instrument.voices.push_back(readVoice(Entry(value, where), VoiceUse::Instrument));
        }
        s.instruments.push_back(std::move(instrument));
    }
}

// Instruments must have been read already, because parts are matched to them by name.
void readSections(const Entry& entry, SoundParams& s) {
    for (const auto& [name, value] : namedItems(entry, "sections").items()) {
        const Entry item(value, entry.where() + " sections " + inQuotes(name));
        item.allowOnly({"bars", "parts"});
        Section section{name, item.integer("bars", 1, 256), {}};
        const Json& parts = item.field("parts");
        if (!parts.is_object()) item.fail("\"parts\" must be an object of parts by instrument");
        for (const auto& [instrumentName, text] : parts.items()) {
            const auto it = std::find_if(s.instruments.begin(), s.instruments.end(),
                                         [&](const Instrument& i) { return i.name == instrumentName; });
            if (it == s.instruments.end())
                item.fail("part for an unknown instrument " + inQuotes(instrumentName));
            if (!text.is_string()) item.fail("part " + inQuotes(instrumentName) + " must be a string");
            // Stores the instrument's position in s.instruments, which forEachNote uses as an
            // index, so that list must not be reordered afterwards.
            Part part{static_cast<std::size_t>(it - s.instruments.begin()),
                      readPart(item, instrumentName, text.get<std::string>(), section.bars)};
            // A note without pitches makes forEachNote use the voice's own pitch. Each tonal voice
            // of the instrument must therefore have one above 0; noise voices are exempt.
            for (const ScoreNote& note : part.notes) {
                if (!note.pitches.empty()) continue;
                for (const Voice& voice : it->voices) {
                    if (voice.kind != VoiceKind::Noise && voice.pitch <= 0)
                        item.fail("part " + inQuotes(instrumentName) +
                                  " strikes x, but the instrument has no \"pitch\" of its own");
                }
            }
            section.parts.push_back(std::move(part));
        }
        s.sections.push_back(std::move(section));
    }
}

// The order matters: sections look up instruments, the form looks up sections, and the length
// check needs tempo, sections and form together.
void readMusic(const Entry& entry, SoundParams& s) {
    entry.allowOnly({"path", "kind", "volume", "rate", "seed", "reverb", "echo", "bpm", "beats_per_bar",
                     "loop", "instruments", "sections", "form"});
    s.bpm = entry.number("bpm", 20.0, 400.0);
    s.beatsPerBar = entry.integer("beats_per_bar", 1, 16, s.beatsPerBar);
    if (entry.has("loop")) {
        if (!entry.field("loop").is_boolean()) entry.fail("\"loop\" must be true or false");
        s.loop = entry.field("loop").get<bool>();
    }
    readInstruments(entry, s);
    readSections(entry, s);
    const Json& form = entry.array("form");
    if (form.empty()) entry.fail("\"form\" must not be empty");
    for (std::size_t i = 0; i < form.size(); ++i) {
        // An item that is not a string matches no section and so gets the same error as an unknown
        // name; the type test has to come first, as get would throw.
        const auto it = std::find_if(s.sections.begin(), s.sections.end(), [&](const Section& section) {
            return form[i].is_string() && section.name == form[i].get<std::string>();
        });
        if (it == s.sections.end())
            entry.fail("\"form\"[" + std::to_string(i) + "] " + form[i].dump() + " is not a section");
        // Kept as an index, so a section can be played again without being copied: with sections A
        // and B, the form A B A becomes 0 1 0.
        s.form.push_back(static_cast<std::size_t>(it - s.sections.begin()));
    }
    if (formBars(s) * barSeconds(s) > kMaxMusicSeconds)
        entry.fail("the music lasts more than " + formatNumber(kMaxMusicSeconds) + " seconds");
}

}  // namespace

// The kind picks the reader, and that reader's allowOnly already admits the shared fields read
// after it. Unless the entry gives a seed it is 1, so repeated runs get the same noise seeds.
SoundParams readSound(const Entry& entry) {
    SoundParams s;
    const std::string kind = entry.text("kind");
    if (kind == "effect") {
        s.kind = SoundKind::Effect;
        readEffect(entry, s);
    } else if (kind == "music") {
        s.kind = SoundKind::Music;
        readMusic(entry, s);
    } else {
        entry.fail("unknown sound kind " + inQuotes(kind) + " (expected effect or music)");
    }
    s.volume = entry.number("volume", 0.0, 1.0, s.volume);
    s.rate = entry.integer("rate", 8000, 48000, s.rate);
    s.seed = static_cast<std::uint32_t>(entry.integer("seed", 0, kMaxSeed, 1));
    readSpace(entry, s);
    return s;
}

}  // namespace assetgen
