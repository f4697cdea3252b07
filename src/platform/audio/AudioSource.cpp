/*
 * Plays sounds as voices: each start is recorded, given an end time on the engine's real-time
 * clock and, when the device and the clip allow, put on a mixer channel. Whether a clip is playing
 * is judged by that end time and not by the mixer, so silent runs behave alike. Channels are
 * shared by all sources in the process, and a token per channel tells whether a voice still owns
 * it. A source is tied to the current engine when first enabled and untied by its destruction or
 * the engine's shutdown.
 */
#include "platform/audio/AudioSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/core/BoundedRecord.h"

namespace eg {

EG_COMPONENT(AudioSource) {
    type.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnWake", &AudioSource::playOnWake)
        .property("volume", &AudioSource::setVolume)
        .property("mute", &AudioSource::setMute);
}

namespace {

constexpr int kFirstChannels = 32;

// The mixer is one per process: opened at the first sound of a window engine and left open, so
// chunks decoded for it stay valid for every later engine. A failed open is not retried.
struct Mixer {
    enum class State { Untried, Open, Failed };
    State state = State::Untried;
    std::vector<unsigned> owner;  // per channel, the token of the voice that started on it
    // Starts at 1 because 0 in `owner` marks a channel that belongs to no voice.
    unsigned nextToken = 1;
    std::set<std::string> undecodable;  // files that failed once are not tried again
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

bool deviceOpen(Engine& engine) {
    Mixer& m = mixer();
    // Checked before the state, so a headless engine does not use up the single try at opening the
    // device.
    if (engine.backend().headless()) return false;
    if (m.state == Mixer::State::Untried) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning(std::string("no audio device, playing silently: ") + SDL_GetError());
            m.state = Mixer::State::Failed;
        } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::warning(std::string("cannot open the audio device, playing silently: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m.state = Mixer::State::Failed;
        } else {
            m.owner.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
            m.state = Mixer::State::Open;
        }
    }
    return m.state == Mixer::State::Open;
}

// Decodes on first use and keeps the chunk in the clip, whose shared handle frees it with the last
// holder. Call it only once deviceOpen has succeeded, since loading converts the samples to the
// device's format. Failures are remembered by path, so another clip with the same file fails
// without a second log line.
Mix_Chunk* chunkOf(AudioClip& clip) {
    if (clip.handle) return static_cast<Mix_Chunk*>(clip.handle.get());
    Mixer& m = mixer();
    const std::string file = clip.file.string();
    if (m.undecodable.count(file)) return nullptr;
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::error("cannot decode audio clip \"" + clip.name + "\" (" + file + "): " + Mix_GetError());
        m.undecodable.insert(file);
        return nullptr;
    }
    clip.handle = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    return chunk;
}

// A channel that is not playing, growing the mixer's channels when all are busy; -1 if none.
int freeChannel() {
    Mixer& m = mixer();
    for (size_t ch = 0; ch < m.owner.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    // With all 32 channels busy this asks for 64 and returns 32, the first new one. `owner` grows
    // alongside, so each channel index stays valid in it.
    const int had = static_cast<int>(m.owner.size());
    const int now = Mix_AllocateChannels(std::max(kFirstChannels, had * 2));
    m.owner.resize(static_cast<size_t>(now), 0);
    return now > had ? had : -1;
}

struct EngineAudio {
    std::vector<AudioPlay> played;
    std::vector<AudioSource*> sources;
};

std::map<const Engine*, EngineAudio>& engines() {
    static std::map<const Engine*, EngineAudio> all;
    return all;
}

}  // namespace

namespace detail {
// What the per-engine bookkeeping needs of a source.
struct AudioAccess {
    // Makes the engine's entry on first use and adds its shutdown hook along with it, so there is
    // one hook per entry. Map nodes do not move, so the reference holds while other engines are
    // added.
    static EngineAudio& of(Engine& engine) {
        auto& all = engines();
        auto it = all.find(&engine);
        if (it != all.end()) return it->second;
        EngineAudio& made = all[&engine];
        Engine* e = &engine;
        engine.addHook(
            Phase::Shutdown,
            [e] {
                auto found = engines().find(e);
                if (found == engines().end()) return;
                // The scene goes away without destroy callbacks: silence and detach every source.
                for (AudioSource* s : found->second.sources) {
                    s->stopAll();
                    // With no engine set, the source's destructor returns at once and does not
                    // look for the erased entry.
                    s->engine_ = nullptr;
                }
                engines().erase(found);
            },
            &made);
        return made;
    }
    static void forget(AudioSource* s) {
        if (!s->engine_) return;
        auto it = engines().find(s->engine_);
        if (it != engines().end()) {
            auto& v = it->second.sources;
            v.erase(std::remove(v.begin(), v.end(), s), v.end());
        }
        s->engine_ = nullptr;
    }
};
}  // namespace detail

const std::vector<AudioPlay>& playedAudio() { return detail::AudioAccess::of(Engine::current()).played; }

void clearPlayedAudio() { detail::AudioAccess::of(Engine::current()).played.clear(); }

AudioSource::~AudioSource() {
    // Nothing to release if the source was never enabled, or onDestroy or the shutdown hook has
    // untied it.
    if (!engine_) return;
    stopAll();
    detail::AudioAccess::forget(this);
}

double AudioSource::now() const { return engine_ ? engine_->realTime : 0; }

void AudioSource::play() {
    if (!clip) {
        Log::warning("audio source on " + object().path() + ": no clip to play");
        return;
    }
    if (!engine_ || !isActiveAndEnabled()) {
        Log::warning("audio source on " + object().path() + " is not active: \"" + clip->name +
                     "\" not played");
        return;
    }
    if (hasMain_) halt(main_);
    main_ = start(*clip, loop, false, 1.0f);
    // Set even when the voice got no channel: the end time alone decides isPlaying.
    hasMain_ = true;
}

void AudioSource::stop() {
    if (!hasMain_) return;
    halt(main_);
    hasMain_ = false;
}

bool AudioSource::isPlaying() const { return hasMain_ && now() < main_.end; }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("audio source on " + object().path() + ": no clip to play once");
        return;
    }
    if (!engine_ || !isActiveAndEnabled()) {
        Log::warning("audio source on " + object().path() + " is not active: \"" + oneShot->name +
                     "\" not played");
        return;
    }
    const double t = now();
    // Drops the voices whose time is up, so the list does not grow with each shot: a 2 s clip
    // started at 10 goes once the clock reads 12.
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [t](const Voice& v) { return v.end <= t; }),
        oneShots_.end());
    oneShots_.push_back(start(*oneShot, false, true, std::max(0.0f, volumeScale)));
}

void AudioSource::setVolume(float volume) {
    volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN too becomes 0
    if (hasMain_) applyVolume(main_);
    for (const Voice& v : oneShots_) applyVolume(v);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume through again so that each voice picks up the new mute state.
    setVolume(volume_);
}

void AudioSource::onEnable() {
    // The engine stays set while the source is disabled, so enabling it again does not list it
    // twice.
    if (!engine_) {
        engine_ = &Engine::current();
        detail::AudioAccess::of(*engine_).sources.push_back(this);
    }
    if (playOnWake && clip) play();
}

void AudioSource::onDisable() { stopAll(); }

void AudioSource::onDestroy() {
    stopAll();
    detail::AudioAccess::forget(this);
}

// Needs engine_ set, which play and playOneShot check first. The record entry and end time are
// made before the mixer is asked, so each early return gives a voice that is timed but silent,
// with channel -1.
AudioSource::Voice AudioSource::start(AudioClip& c, bool looping, bool oneShot, float scale) {
    Voice v;
    v.scale = scale;
    const double t = now();
    const float heard = mute_ ? 0.0f : volume_ * scale;
    appendBounded(detail::AudioAccess::of(*engine_).played, AudioPlay{c.name, oneShot, looping, heard, t},
                  10000);
    v.end = looping ? std::numeric_limits<double>::infinity() : t + std::max(0.0f, c.length);
    Mix_Chunk* chunk = deviceOpen(*engine_) ? chunkOf(c) : nullptr;
    if (!chunk) return v;
    const int ch = freeChannel();
    if (ch < 0) {
        Log::warning("no free audio channel for \"" + c.name + "\"");
        return v;
    }
    Mixer& m = mixer();
    v.channel = ch;
    v.token = m.nextToken++;
    m.owner[static_cast<size_t>(ch)] = v.token;
    applyVolume(v);  // before it sounds, so it never starts at the channel's old volume
    if (Mix_PlayChannel(ch, chunk, looping ? -1 : 0) < 0) {
        Log::warning("cannot play \"" + c.name + "\": " + Mix_GetError());
        m.owner[static_cast<size_t>(ch)] = 0;
        v.channel = -1;
    }
    return v;
}

// The channel may have passed to another voice since this one ended. If token 5 finished on
// channel 3 and token 9 now plays there, owner[3] is 9 and halting the old voice leaves the new
// one sounding.
void AudioSource::halt(Voice& v) {
    Mixer& m = mixer();
    if (v.channel >= 0 && static_cast<size_t>(v.channel) < m.owner.size() &&
        m.owner[static_cast<size_t>(v.channel)] == v.token) {
        Mix_HaltChannel(v.channel);
        m.owner[static_cast<size_t>(v.channel)] = 0;
    }
    v.channel = -1;
    v.end = now();
}

void AudioSource::applyVolume(const Voice& v) const {
    const Mixer& m = mixer();
    if (v.channel < 0 || static_cast<size_t>(v.channel) >= m.owner.size() ||
        m.owner[static_cast<size_t>(v.channel)] != v.token)
        return;
    // A scale above 1 can lift a quiet source, but only up to full volume: 0.5 with scale 3 is
    // 1.5, capped at 1.
    const float heard = mute_ ? 0.0f : std::clamp(volume_ * v.scale, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest mixer step: 0.7 of 128 is 89.6, which becomes 90.
    Mix_Volume(v.channel, static_cast<int>(heard * MIX_MAX_VOLUME + 0.5f));
}

void AudioSource::stopAll() {
    stop();
    for (Voice& v : oneShots_) halt(v);
    oneShots_.clear();
}

}  // namespace eg
