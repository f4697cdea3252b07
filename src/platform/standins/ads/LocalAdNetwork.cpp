/*
 * Plays an ad service inside the game: it answers loads after a delay, draws its own banner and
 * full-screen ads and reports what became of them. Fill, outcome, length and delay come from the
 * "ads" settings, though queued outcomes go first. A show that gets a screen keeps it in screen_;
 * tick() advances it, and claim() or close(), called by a button or by tick(), ends it through
 * endScreen(). Loads fail until init() has been answered. Delayed answers and button presses check
 * token_, so none reaches a destroyed network.
 */
#include "platform/standins/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/standins/ServiceFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eg {

namespace {

using json = nlohmann::json;

// Above every canvas of the game, the loading screen included.
constexpr int kFullScreenOrder = 30000;
// One below the full-screen order, so an interstitial or rewarded ad covers a banner that is still
// showing.
constexpr int kBannerOrder = 29999;

const char* formatName(LocalAdNetwork::Format f) {
    switch (f) {
        case LocalAdNetwork::Format::Banner:
            return "banner";
        case LocalAdNetwork::Format::Interstitial:
            return "interstitial";
        case LocalAdNetwork::Format::Rewarded:
            return "rewarded_video";
    }
    return "";
}

const char* placementName(LocalAdNetwork::Format f) {
    switch (f) {
        case LocalAdNetwork::Format::Banner:
            return "DefaultBanner";
        case LocalAdNetwork::Format::Interstitial:
            return "DefaultInterstitial";
        case LocalAdNetwork::Format::Rewarded:
            return "DefaultRewardedVideo";
    }
    return "";
}

using services::settingFlag;
using services::settingNumber;
using services::settingString;

// --- building the screens ---

struct Builder {
    Scene& scene;
    std::shared_ptr<FontAsset> font;

    // Where both anchors are equal, `size` is the object's own size; where they differ on an axis,
    // it is added to the parent's span. The headline, {-80, 300} across a poster 960 wide, is
    // therefore 880 wide and 300 high.
    Object* node(Object* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                 Vec2 size) const {
        Object* o = scene.createObject(name, parent);
        RectData& r = o->ensureRect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return o;
    }
    Object* stretch(Object* parent, const char* name) const {
        return node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    Image* image(Object* o, Color color) const {
        auto* img = o->addComponent<Image>();
        img->color = color;
        return img;
    }
    Text* label(Object* o, const std::string& s, int size, Color color, Alignment align) const {
        auto* t = o->addComponent<Text>();
        t->text = s;
        t->font = font;
        t->fontSize = size;
        t->color = color;
        t->alignment = align;
        // Captions are shown as written, and a label takes no press, so one lying over a button
        // leaves the press to the button itself.
        t->parseTags = false;
        t->raycastTarget = false;
        return t;
    }
    /// A root object with a screen-space canvas of its own; configured inactive, as canvases must be.
    Object* canvas(const char* name, int order) const {
        Object* root = scene.createObject(name);
        root->setActive(false);
        // The root is kept across scene loads, so it has to be destroyed by hand, as endScreen(),
        // hideBanner() and the destructor do.
        root->keepOnLoad();
        root->addComponent<Canvas>()->sortOrder = order;
        auto* scaler = root->addComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        return root;
    }
    Object* button(Object* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                   const std::string& caption, int fontSize, std::function<void()> onPress) const {
        // One point serves as both anchors and as pivot, so `pos` runs from that corner of the
        // parent to the same corner of the button: the close button, {1, 1} with {-40, -40}, sits
        // 40 in from the top right.
        Object* o = node(parent, name, anchor, anchor, anchor, pos, size);
        image(o, color);
        o->addComponent<Button>()->onClick.add(std::move(onPress));
        label(stretch(o, "text"), caption, fontSize, Color::white(), Alignment::MiddleCenter);
        return o;
    }
    /// The "video": a poster of plain shapes with a headline, as a stand-in ad would show.
    void poster(Object* root, Color back, Color band, const std::string& headline,
                const std::string& body) const {
        Object* video = node(root, "video", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {960, 1100});
        image(video, back);
        image(node(video, "band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 380}), band);
        Object* badge = node(video, "badge", {0, 1}, {0, 1}, {0, 1}, {30, -30}, {110, 64});
        image(badge, Color{1, 0.84f, 0.2f, 1});
        label(stretch(badge, "text"), "AD", 40, Color{0.1f, 0.1f, 0.1f, 1}, Alignment::MiddleCenter);
        Text* head = label(node(video, "headline", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 170}, {-80, 300}),
                           headline, 110, Color::white(), Alignment::MiddleCenter);
        head->outlineWidth = 3;
        label(node(video, "body", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -60}, {-120, 200}), body, 50,
              Color{0.92f, 0.94f, 1, 1}, Alignment::MiddleCenter);
        label(node(video, "footer", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-80, 140}),
              "Test ad - nothing to buy", 46, Color{0.15f, 0.1f, 0.05f, 1}, Alignment::MiddleCenter);
    }
};

}  // namespace

LocalAdNetwork::LocalAdNetwork() {
    // The hook carries a weak token beside `this`, so a run after the destructor does nothing.
    // Passing `this` as the owner lets bindToEngine() remove the hook when the service is
    // replaced.
    std::weak_ptr<int> token = token_;
    Engine::current().addHook(
        Phase::Tweens,
        [this, token] {
            if (token.lock()) tick();
        },
        this);
}

LocalAdNetwork::~LocalAdNetwork() {
    // The token expires first, so callbacks still held by the engine or by buttons do nothing
    // while the objects below are destroyed. Without an engine there is no scene to clean up.
    token_.reset();
    if (!Engine::exists()) return;
    if (screen_ && screen_->root) screen_->root->scene().destroy(screen_->root.get());
    if (banner_) banner_->scene().destroy(banner_.get());
}

std::optional<LocalAdNetwork::Outcome> LocalAdNetwork::parseOutcome(std::string_view s) {
    if (s == "player") return Outcome::Player;
    if (s == "completed") return Outcome::Completed;
    if (s == "closed") return Outcome::Closed;
    if (s == "failed") return Outcome::Failed;
    if (s == "no_answer") return Outcome::NoAnswer;
    return std::nullopt;
}

// Asks for the settings again at each call and keeps no copy, so an edited file counts from the
// next use. A missing section is an empty object, and the defaults at the places of use apply.
json LocalAdNetwork::settings() const {
    return services::settingSection(services::readSettings("ads"), "local");
}

json LocalAdNetwork::formatSettings(const char* key) const {
    return services::settingSection(settings(), key);
}

// Queued outcomes are used up one per show, oldest first, before the settings are looked at. With
// Closed queued once and "outcome" set to "completed", the first show closes itself and the second
// one completes.
LocalAdNetwork::Outcome LocalAdNetwork::outcomeFor(Format format) {
    auto& queue = format == Format::Rewarded ? queuedRewarded_ : queuedInterstitial_;
    if (!queue.empty()) {
        const Outcome o = queue.front();
        queue.pop_front();
        return o;
    }
    const std::string name = settingString(
        formatSettings(format == Format::Rewarded ? "rewarded" : "interstitial"), "outcome", "player");
    if (auto o = parseOutcome(name)) return *o;
    Log::warning("local ad network: unknown outcome \"" + name + "\", the player decides");
    return Outcome::Player;
}

void LocalAdNetwork::queueOutcome(Format format, Outcome outcome) {
    (format == Format::Rewarded ? queuedRewarded_ : queuedInterstitial_).push_back(outcome);
}

// Runs `fn` after "answerSeconds" of real time, 0.3 by default, unless the network is gone by
// then. Callers capture `this` bare and rely on the token check here. State set in `fn` changes at
// that moment, while a report sent from it reaches the handlers on a later frame.
void LocalAdNetwork::later(std::function<void()> fn) {
    std::weak_ptr<int> token = token_;
    Engine::current().afterRealSeconds(settingNumber(settings(), "answerSeconds", 0.3),
                                       [token, fn = std::move(fn)] {
                                           if (token.lock()) fn();
                                       });
}

// `call` is a method name, optionally followed by a space and its argument. With logArgument false
// the log gets only the part before the first space, so "init abc" is logged as "init", while
// calls_ keeps the whole text.
void LocalAdNetwork::record(std::string call, bool logArgument) {
    // The app key is account configuration: it is kept for the tests, never written to the log.
    Log::info("local ad network: " + (logArgument ? call : call.substr(0, call.find(' '))));
    calls_.push_back(std::move(call));
}

void LocalAdNetwork::appendLine(const ImpressionData& impression, const std::string& outcome) {
    json line = {{"time", static_cast<long long>(std::time(nullptr))},
                 {"format", impression.adUnit},
                 {"placement", impression.placement},
                 {"auctionId", impression.auctionId},
                 {"outcome", outcome}};
    // A missing revenue is written as null and not left out, so every line has the same keys.
    line["revenue"] = impression.revenue ? json(*impression.revenue) : json(nullptr);
    services::appendStateLine("ads.jsonl", line);
}

// Takes a new number at each call, so a show that fails or gets no answer uses one up too: the ids
// run "local-1", "local-2" and so on for the life of the network.
ImpressionData LocalAdNetwork::impressionFor(Format format) {
    const json imp = formatSettings("impression");
    ImpressionData d;
    d.auctionId = "local-" + std::to_string(++auctions_);
    d.adUnit = formatName(format);
    d.precision = settingString(imp, "precision", "BID");
    d.instanceName = settingString(imp, "instanceName", "Local");
    d.instanceId = settingString(imp, "instanceId", "0");
    d.placement = placementName(format);
    d.adNetwork = settingString(imp, "adNetwork", "local");
    if (auto it = imp.find("revenue"); it != imp.end() && it->is_number()) d.revenue = it->get<double>();
    return d;
}

// --- set-up ---

void LocalAdNetwork::initAdQuality(const std::string& appKey) { record("initAdQuality " + appKey, false); }

void LocalAdNetwork::setUserId(const std::string& userId) {
    userId_ = userId;
    record("setUserId");
}

void LocalAdNetwork::setMetaData(const std::string& key, const std::string& value) {
    metaData_.emplace_back(key, value);
    record("setMetaData " + key + "=" + value);
}

void LocalAdNetwork::validateIntegration() {
    record("validateIntegration");
    Log::info("=== local ad network: integration check passed (one network: local) ===");
}

void LocalAdNetwork::shouldTrackNetworkState(bool track) {
    record(std::string("shouldTrackNetworkState ") + (track ? "true" : "false"));
}

void LocalAdNetwork::setConsent(bool consent) {
    record(std::string("setConsent ") + (consent ? "true" : "false"));
}

void LocalAdNetwork::onApplicationPause(bool paused) {
    paused_ = paused;
    record(std::string("onApplicationPause ") + (paused ? "true" : "false"));
}

void LocalAdNetwork::init(const std::string& appKey) {
    record("init " + appKey, false);
    if (started_) {
        Log::warning("local ad network: already started");
        return;
    }
    // Set before the mode is read and not cleared on failure, so an init that fails or goes
    // unanswered cannot be repeated on this network: initialised_ stays false and loads keep
    // reporting failure.
    started_ = true;
    const std::string mode = settingString(settings(), "initialise", "success");
    if (mode == "failure") {
        Log::error("local ad network: initialisation failed (settings)");
        return;
    }
    if (mode == "no_answer") {
        Log::warning("local ad network: initialisation sent, no answer will come (settings)");
        return;
    }
    // The first rewarded video is asked for only once this answer has come, so it becomes
    // available after two delays, about 0.6 s after init() with the default of 0.3.
    later([this] {
        initialised_ = true;
        report(AdReport::InitCompleted);
        refillRewarded();
    });
}

// The service has no load call for rewarded videos, so the network fetches them itself: after the
// start, after a failed show and after a rewarded screen ends. "fill" is read when the answer
// comes, not when it is asked for.
void LocalAdNetwork::refillRewarded() {
    later([this] {
        rewardedAvailable_ = settingFlag(formatSettings("rewarded"), "fill", true);
        report(rewardedAvailable_ ? AdReport::RewardedAvailable : AdReport::RewardedUnavailable);
    });
}

// --- banner ---

void LocalAdNetwork::loadBanner(BannerSize, BannerPosition position) {
    record(std::string("loadBanner ") + (position == BannerPosition::Bottom ? "bottom" : "top"));
    if (!initialised_) {
        report(AdReport::BannerLoadFailed);
        return;
    }
    later([this] {
        bannerLoaded_ = settingFlag(formatSettings("banner"), "fill", true);
        report(bannerLoaded_ ? AdReport::BannerLoaded : AdReport::BannerLoadFailed);
    });
}

// A banner destroyed by someone else counts as not shown, so the next displayBanner() builds a new
// one.
bool LocalAdNetwork::bannerShown() const { return banner_ && banner_->activeSelf(); }

void LocalAdNetwork::displayBanner() {
    record("displayBanner");
    // Without a loaded banner, or with one already showing, nothing is drawn or reported.
    // hideBanner() leaves bannerLoaded_ alone, so a hidden banner can be displayed again without a
    // new load; that builds a new strip and counts as another impression.
    if (!bannerLoaded_ || bannerShown()) return;
    Builder b{Engine::current().scene(),
              Engine::current().resources().font(settingString(settings(), "font", ""))};
    Object* root = b.canvas(kBannerStrip, kBannerOrder);
    Object* strip = b.node(root, "strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 170});
    b.image(strip, Color{0.1f, 0.14f, 0.24f, 1});
    b.image(b.node(strip, "edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4}), Color{1, 0.84f, 0.2f, 1});
    Object* badge = b.node(strip, "badge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 60});
    b.image(badge, Color{1, 0.84f, 0.2f, 1});
    b.label(b.stretch(badge, "text"), "AD", 38, Color{0.1f, 0.1f, 0.1f, 1}, Alignment::MiddleCenter);
    b.label(b.node(strip, "text", {0, 0}, {1, 1}, {0, 0.5f}, {160, 0}, {-190, 0}),
            "Local test banner - your ad could be here", 44, Color::white(), Alignment::MiddleLeft);
    // The strip is drawn over the game's lower edge but takes none of its presses: the game was laid
    // out without room for it, and its bottom buttons must keep working while a banner shows.
    for (Graphic* g : root->getComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    root->setActive(true);
    banner_ = Ref<Object>(root);
    const ImpressionData impression = impressionFor(Format::Banner);
    appendLine(impression, "displayed");
    reportImpression(impression);
}

void LocalAdNetwork::hideBanner() {
    record("hideBanner");
    if (banner_) banner_->scene().destroy(banner_.get());
    banner_ = nullptr;
}

// --- interstitial ---

void LocalAdNetwork::loadInterstitial() {
    record("loadInterstitial");
    if (!initialised_) {
        report(AdReport::InterstitialLoadFailed);
        return;
    }
    later([this] {
        interstitialLoaded_ = settingFlag(formatSettings("interstitial"), "fill", true);
        report(interstitialLoaded_ ? AdReport::InterstitialReady : AdReport::InterstitialLoadFailed);
    });
}

void LocalAdNetwork::showInterstitial() {
    record("showInterstitial");
    // A show refused because another ad is open leaves interstitialLoaded_ set, so the loaded ad
    // can still be shown later.
    if (!interstitialLoaded_ || screen_) {
        Log::warning("local ad network: no interstitial to show");
        report(AdReport::InterstitialShowFailed);
        return;
    }
    interstitialLoaded_ = false;  // one load, one show
    openScreen(Format::Interstitial, outcomeFor(Format::Interstitial));
}

// --- rewarded video ---

bool LocalAdNetwork::isRewardedVideoAvailable() { return initialised_ && rewardedAvailable_ && !screen_; }

void LocalAdNetwork::showRewardedVideo() {
    record("showRewardedVideo");
    if (!isRewardedVideoAvailable()) {
        Log::warning("local ad network: no rewarded video to show");
        report(AdReport::RewardedShowFailed);
        return;
    }
    // The video is spent whatever the outcome. A failed show or an ended screen asks for the next
    // one; after NoAnswer nothing does.
    rewardedAvailable_ = false;
    openScreen(Format::Rewarded, outcomeFor(Format::Rewarded));
}

// --- the full-screen ads ---

void LocalAdNetwork::openScreen(Format format, Outcome outcome) {
    const bool rewarded = format == Format::Rewarded;
    ImpressionData impression = impressionFor(format);
    // Failed and NoAnswer return before anything is drawn and leave screen_ empty. Both still
    // write a line to the ad log, but only a failure is reported to the game.
    if (outcome == Outcome::Failed) {
        appendLine(impression, "failed");
        report(rewarded ? AdReport::RewardedShowFailed : AdReport::InterstitialShowFailed);
        if (rewarded) refillRewarded();
        return;
    }
    if (outcome == Outcome::NoAnswer) {
        Log::warning("local ad network: the show was sent, no answer will come (settings)");
        appendLine(impression, "no_answer");
        return;
    }

    const json s = formatSettings(rewarded ? "rewarded" : "interstitial");
    Screen screen;
    screen.format = format;
    screen.outcome = outcome;
    screen.length = std::max(0.0, settingNumber(s, "seconds", rewarded ? 15 : 5));
    screen.impression = impression;

    std::weak_ptr<int> token = token_;
    // Wraps a member function for a button. The button belongs to the scene and not to this
    // object, so each press first checks that the network still exists.
    auto guard = [this, token](void (LocalAdNetwork::*act)()) {
        return [this, token, act] {
            if (token.lock()) (this->*act)();
        };
    };
    Builder b{Engine::current().scene(),
              Engine::current().resources().font(settingString(settings(), "font", ""))};
    Object* root = b.canvas(rewarded ? kRewardedScreen : kInterstitialScreen, kFullScreenOrder);
    b.image(b.stretch(root, "backdrop"), Color{0.05f, 0.06f, 0.09f, 1});
    if (rewarded)
        b.poster(root, Color{0.16f, 0.34f, 0.66f, 1}, Color{0.98f, 0.62f, 0.22f, 1}, "SAMPLE AD",
                 "Watch to the end to earn your reward.");
    else
        b.poster(root, Color{0.42f, 0.2f, 0.55f, 1}, Color{0.25f, 0.8f, 0.7f, 1}, "SAMPLE AD",
                 "An interstitial test ad. Close it to go back.");
    screen.countdown =
        Ref<Text>(b.label(b.node(root, "countdown", {0, 1}, {0, 1}, {0, 1}, {50, -50}, {760, 110}),
                          rewarded ? "" : "Advertisement", 56, Color::white(), Alignment::MiddleLeft));
    b.button(root, "close", {1, 1}, {-40, -40}, {130, 130}, Color{1, 1, 1, 0.22f}, "X", 70,
             guard(&LocalAdNetwork::close));
    b.label(b.node(root, "caption", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {1000, 70}),
            "Local test ad network", 38, Color{0.62f, 0.66f, 0.74f, 1}, Alignment::MiddleCenter);
    if (rewarded) {
        Object* bar = b.node(root, "bar", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 420}, {960, 26});
        b.image(bar, Color{1, 1, 1, 0.18f});
        Image* fill = b.image(b.stretch(bar, "fill"), Color{0.32f, 0.86f, 0.42f, 1});
        fill->type = Image::Type::Filled;
        fill->fillAmount = 0;
        screen.progress = Ref<Image>(fill);
        Object* claim = b.button(root, "claim", {0.5f, 0}, {0, 200}, {760, 170}, Color{0.2f, 0.72f, 0.35f, 1},
                                 "Claim reward", 66, guard(&LocalAdNetwork::claim));
        // Hidden until tick() marks the screen finished; claim() tests the same flag, so the
        // reward cannot be taken early.
        claim->setActive(false);
        screen.claim = Ref<Object>(claim);
    }
    root->setActive(true);
    screen.root = Ref<Object>(root);
    screen_ = std::move(screen);
    tick();  // the first countdown text

    report(rewarded ? AdReport::RewardedOpened : AdReport::InterstitialOpened);
    if (!rewarded) report(AdReport::InterstitialShowSucceeded);
    reportImpression(impression);
}

void LocalAdNetwork::tick() {
    if (!screen_) return;
    Screen& s = *screen_;
    if (!s.root) {  // someone else destroyed the screen: count it as closed by the player
        close();
        return;
    }
    // Unscaled time keeps the ad running while the game's own clock is slowed or stopped; only an
    // application pause holds it.
    if (!paused_) s.elapsed += Engine::current().unscaledDeltaTime;
    const double left = std::max(0.0, s.length - s.elapsed);
    if (s.format == Format::Rewarded) {
        if (!s.finished && left <= 0) {
            s.finished = true;
            if (s.claim) s.claim->setActive(true);
        }
        // Rounded up, so the count does not show 0 while time is left: 14.2 s reads "Reward in 15
        // s" and 0.3 s reads "Reward in 1 s".
        if (s.countdown)
            s.countdown->text = s.finished
                                    ? "Reward ready"
                                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        // A length of 0 shows a full bar, which avoids dividing by zero.
        if (s.progress)
            s.progress->fillAmount = s.length > 0 ? static_cast<float>(s.elapsed / s.length) : 1.0f;
    }
    // Scripted outcomes act here in the player's place; Player matches neither branch and waits
    // for a button. With a length of 15, Closed ends the ad at 7.5 s, before the reward is ready,
    // and Completed ends it at 15 s. A rewarded ad was marked finished above in the same tick, so
    // claim() accepts it. Both calls empty screen_, so `s` must not be used after them.
    if (s.outcome == Outcome::Closed && s.elapsed >= s.length / 2) {
        close();
    } else if (s.outcome == Outcome::Completed && left <= 0) {
        if (s.format == Format::Rewarded)
            claim();
        else
            close();
    }
}

void LocalAdNetwork::claim() {
    // A second tap while the screen goes away finds no screen, or one that has not finished.
    if (!screen_ || screen_->format != Format::Rewarded || !screen_->finished) return;
    // The one place that reports the reward; it is posted ahead of the RewardedClosed that
    // endScreen() sends.
    report(AdReport::RewardedRewarded);
    endScreen("completed");
}

// Ends either kind of ad without a reward report, even when a rewarded countdown has already run
// out.
void LocalAdNetwork::close() {
    if (!screen_) return;
    endScreen("closed");
}

void LocalAdNetwork::endScreen(const char* outcome) {
    // The screen is moved out and screen_ emptied before the objects are destroyed, so a tick or
    // press arriving after that finds no screen to end twice. The local copy keeps the root to
    // destroy and the impression to log.
    Screen s = std::move(*screen_);
    screen_.reset();
    if (s.root) s.root->scene().destroy(s.root.get());
    // This is the impression made when the screen opened, so the line carries the same auctionId
    // that the impression handlers were given.
    appendLine(s.impression, outcome);
    if (s.format == Format::Rewarded) {
        report(AdReport::RewardedClosed);
        refillRewarded();
    } else {
        report(AdReport::InterstitialClosed);
    }
}

}  // namespace eg
