/*
 * Wraps an Engine for tests: it sets up a data folder, builds the requested scene, advances time
 * and looks up or presses UI objects by path. The constructors funnel into the one that takes a
 * backend. Queries go through need(), which records a non-fatal failure for a missing object and
 * returns null; they then return false or an empty string, so the test carries on.
 */
#include "TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <stdlib.h>

#include "platform/engine/HeadlessBackend.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eg::test {

namespace {
std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "eggfront-test-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, so the string holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary data folder";
        return {};
    }
    return pattern;
}
}  // namespace

TestDriver::TestDriver(DriverOptions options)
    : TestDriver(options, std::make_unique<HeadlessBackend>(options.screen)) {}

TestDriver::TestDriver(DriverOptions options, std::unique_ptr<Backend> backend)
    : dataDir_(options.dataDir.empty() ? makeTempDir() : options.dataDir),
      ownsDataDir_(options.dataDir.empty()) {
    if (!ownsDataDir_) std::filesystem::create_directories(dataDir_);
    EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = options.seed;
    cfg.resourceRoot = options.resourceRoot;
    cfg.dataDir = dataDir_;
    cfg.quietLog = options.quietLog;
    engine_ = std::make_unique<Engine>(cfg, std::move(backend));
    // An empty scene name leaves the engine without a scene, for tests that prepare the data
    // folder first.
    if (!options.scene.empty() && !engine_->buildScene(options.scene))
        ADD_FAILURE() << "scene \"" << options.scene << "\" could not be built";
}

namespace {
DriverOptions onScreen(Vec2 screen) {
    DriverOptions o;
    o.screen = screen;
    return o;
}
}  // namespace

TestDriver::TestDriver(Vec2 screen) : TestDriver(onScreen(screen)) {}

TestDriver::~TestDriver() {
    // The engine goes first, so it is no longer using the folder when that is removed. Only a
    // folder made here is deleted, and the error_code overload keeps a failed removal from
    // throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    if (ownsDataDir_ && !dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void TestDriver::frames(int count) { engine_->runFrames(count); }

void TestDriver::seconds(double s) { engine_->runSeconds(s); }

Object* TestDriver::find(const std::string& path) const {
    // The first segment names an object in the scene and the rest is searched below it:
    // "UI/main/bottom" finds "UI", then "main/bottom".
    const size_t slash = path.find('/');
    Object* root = engine_->scene().findObject(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->find(std::string_view(path).substr(slash + 1));
}

Object* TestDriver::need(const std::string& path) const {
    Object* o = find(path);
    if (!o) ADD_FAILURE() << "no object at \"" << path << "\"";
    return o;
}

bool TestDriver::press(const std::string& path, int maxFrames) {
    Object* o = need(path);
    if (!o) return false;
    // The object and its ancestors: whichever of them routes the press counts, even if a handler
    // destroys it.
    std::vector<const Object*> chain;
    // These pointers are only compared later, never followed, because a handler may have destroyed
    // the objects by then.
    for (const Object* x = o; x; x = x->parent()) chain.push_back(x);
    const long long before = ui::lastRelease().serial;
    if (!ui::press(*o)) {
        ADD_FAILURE() << "\"" << path << "\" cannot be pressed";
        return false;
    }
    // ui::press only starts the press; frames run until the release serial changes, which shows
    // that a release was routed.
    for (int i = 0; i < maxFrames && ui::lastRelease().serial == before; ++i) engine_->frame();
    const ui::ReleaseResult& r = ui::lastRelease();
    if (r.serial == before) {
        ADD_FAILURE() << "the press on \"" << path << "\" was not routed within " << maxFrames << " frames";
        return false;
    }
    // A release that clicked nothing, or something outside the chain, returns false without
    // recording a failure, so the caller must check the result.
    return r.clicked && std::find(chain.begin(), chain.end(), r.target.raw()) != chain.end();
}

bool TestDriver::active(const std::string& path) const {
    Object* o = need(path);
    return o && o->activeInHierarchy();
}

std::string TestDriver::text(const std::string& path) const {
    Object* o = need(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    // Testing `o` keeps a missing object, already reported by need(), from being reported twice.
    if (o && !t) ADD_FAILURE() << "\"" << path << "\" has no Text";
    return t ? t->text : std::string();
}

std::string TestDriver::spriteName(const std::string& path) const {
    Object* o = need(path);
    Image* img = o ? o->getComponent<Image>() : nullptr;
    if (o && !img) ADD_FAILURE() << "\"" << path << "\" has no Image";
    return img ? img->spriteName() : std::string();
}

bool TestDriver::interactable(const std::string& path) const {
    Object* o = need(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (o && !b) ADD_FAILURE() << "\"" << path << "\" has no Button";
    return b && b->isInteractable();
}

}  // namespace eg::test
