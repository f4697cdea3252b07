// Object pools: the plain pool's reuse order, caps and returns; every release policy of the
// component pool; the registry of named pools.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/framework/ObjectPool.h"
#include "core/framework/Pool.h"
#include "core/framework/PoolManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

// --- the plain pool ---------------------------------------------------------------------------

// Objects are numbers 1, 2, 3, ... in the order they are made; every callback writes the journal.
struct Journaled {
    // Declared before the pool, so it is built first and destroyed last: the pool's callbacks
    // write here and must find it alive for the pool's whole life. They hold the address of this
    // struct, so a copied or moved Journaled would still write into the first one.
    std::vector<std::string> journal;
    int made = 0;
    ObjectPool<int> pool;

    explicit Journaled(int cap)
        : pool(
              cap,
              [this] {
                  // The increment comes before the value is used, so the first object is 1, and
                  // the journal entry and the returned object carry the same number.
                  journal.push_back("create " + std::to_string(++made));
                  return made;
              },
              [this](const int& o) { journal.push_back("get " + std::to_string(o)); },
              [this](const int& o) { journal.push_back("recycle " + std::to_string(o)); },
              [this](const int& o) { journal.push_back("destroy " + std::to_string(o)); }) {}
};

struct PlainCase {
    // Becomes part of the test's name through the lambda at the end of the instantiation, so it
    // must be unique among the cases and hold only letters, digits and underscores.
    const char* name;
    int cap;
    // "g" gets an object; "r2" returns object 2; "r9" returns one never handed out; "A" returns
    // all; "D" destroys the pool.
    std::vector<std::string> steps;
    // The callbacks expected over the whole run, in order; a missing, extra or swapped call fails
    // the case.
    std::vector<std::string> journal;
    // Counts expected after the last step: objects waiting in the pool, then objects still handed
    // out.
    int idle;
    int active;
};

class PlainPool : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainPool, FollowsItsRules) {
    const PlainCase& c = GetParam();
    Journaled j(c.cap);
    for (const std::string& step : c.steps) {
        // The three fixed letters are tested first; anything else is taken as a return, where "r2"
        // loses its first character and gives object 2. A step with no number after that character
        // makes std::stoi throw.
        if (step == "g")
            j.pool.GetObject();
        else if (step == "A")
            j.pool.RecycleAllObjects();
        else if (step == "D")
            j.pool.DestroyPool();
        else
            j.pool.RecycleObject(std::stoi(step.substr(1)));
    }
    EXPECT_EQ(j.journal, c.journal);
    EXPECT_EQ(j.pool.IdleCount(), c.idle);
    EXPECT_EQ(j.pool.ActiveCount(), c.active);
}

// In the first case the returns leave the queue as 2, 1, so the next two gets hand out 2 and then
// 1, and the third finds it empty and creates 4; four are then active. With a cap of 2, a single
// return of object 3 finds 1 and 2 idle: it is still recycled and then destroyed. Returning all at
// once destroys object 3 with no recycle call before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainPool,
    testing::Values(
        PlainCase{"ReuseIsFirstInFirstOut",
                  5,
                  {"g", "g", "g", "r2", "r1", "g", "g", "g"},
                  {"create 1", "get 1", "create 2", "get 2", "create 3", "get 3", "recycle 2", "recycle 1",
                   "get 2", "get 1", "create 4", "get 4"},
                  0,
                  4},
        PlainCase{"ASecondReturnIsIgnored", 5, {"g", "r1", "r1"}, {"create 1", "get 1", "recycle 1"}, 1, 0},
        PlainCase{"AReturnOfAStrangerIsIgnored", 5, {"g", "r9"}, {"create 1", "get 1"}, 0, 1},
        PlainCase{"AFullQueueResetsThenDestroysTheSurplus",
                  2,
                  {"g", "g", "g", "r1", "r2", "r3"},
                  {"create 1", "get 1", "create 2", "get 2", "create 3", "get 3", "recycle 1", "recycle 2",
                   "recycle 3", "destroy 3"},
                  2,
                  0},
        PlainCase{"ReturnAllDestroysTheSurplusWithoutAReset",
                  2,
                  {"g", "g", "g", "A"},
                  {"create 1", "get 1", "create 2", "get 2", "create 3", "get 3", "recycle 1", "recycle 2",
                   "destroy 3"},
                  2,
                  0},
        PlainCase{"HandingOutIsUnlimited",
                  1,
                  {"g", "g", "g"},
                  {"create 1", "get 1", "create 2", "get 2", "create 3", "get 3"},
                  0,
                  3},
        PlainCase{"DestroyingTakesIdleObjectsFirstThenHandedOutOnes",
                  5,
                  {"g", "g", "g", "r3", "r1", "D"},
                  {"create 1", "get 1", "create 2", "get 2", "create 3", "get 3", "recycle 3", "recycle 1",
                   "destroy 3", "destroy 1", "destroy 2"},
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the component pool and the registry -------------------------------------------------------

std::shared_ptr<eg::Template> MakeTemplate(const std::string& name) {
    // Builds the smallest template that tells the release policies apart: a sprite renderer, one
    // further component, and two children. The name is pasted into the JSON text as it is, so a
    // quote or backslash in it would break the parse.
    auto t = std::make_shared<eg::Template>();
    t->path = "test/" + name;
    t->root = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"name": ")" + name + R"(",
        "components": [{"type": "SpriteRenderer"}, {"type": "AudioSource", "playOnWake": false}],
        "children": [{"name": "spark"}, {"name": "smoke"}]})"));
    return t;
}

// Shared by the policy tests and the registry tests: one manager with an initialised PoolManager,
// and two groups that copies can be parented to. The members are plain pointers into the engine's
// scene, so a test that destroys one of these objects must not use its pointer afterwards.
struct EngineFixture : eg::test::EngineTest {
    eg::Object* manager = nullptr;
    PoolManager* pools = nullptr;
    eg::Object* effects = nullptr;
    eg::Object* elsewhere = nullptr;

    void SetUp() override {
        manager = engine->scene().createObject("[Manager]");
        pools = manager->addComponent<PoolManager>();
        pools->Init();
        effects = engine->scene().createObject("effects");
        // Moved off the origin so that a pool or copy placed at the world origin can be told from
        // one placed at the origin of its parent.
        effects->setPosition({5, 5, 0});
        elsewhere = engine->scene().createObject("elsewhere");
    }
};

struct PolicyCase {
    const char* name;
    Pool::PoolRelease policy;
    // Speaks of components other than the sprite renderer, which is expected to stay under all
    // policies; the audio source stands for them.
    bool keepsComponents;
    bool keepsChildren;
    // True when the release puts the copy back under the pool's own object; otherwise it stays
    // where the caller moved it.
    bool backUnderPool;
    // True when the pool itself renames, deactivates and re-centres the copy; false when that is
    // left to the action passed with the request.
    bool standardReset;
};

class ReleasePolicy : public EngineFixture, public testing::WithParamInterface<PolicyCase> {};

// Hands out a copy, disturbs everything a release might reset, returns it, and compares what is
// left with the flags of the case.
TEST_P(ReleasePolicy, ResetsAReturnedCopy) {
    const PolicyCase& c = GetParam();
    // The action is passed under every policy, so this count also shows that policies besides
    // Other leave it alone.
    int actionRuns = 0;
    eg::Object* go =
        pools->GetObject("fx", MakeTemplate("spark_fx"), effects, false, 200, c.policy, [&](eg::Object* o) {
            ++actionRuns;
            o->setName("reset by the pool's action");
        });
    ASSERT_NE(go, nullptr);
    // Remembered before the move below, since afterwards the copy's parent no longer leads to the
    // pool's object.
    eg::Object* holder = go->parent();
    // The caller moves the copy about and renames it, as the effects do.
    go->setParent(elsewhere, true);
    // Position, rotation, scale and name all get values that differ from the reset ones, so a
    // reset that skips one of them shows.
    go->setPosition({3, 4, 0});
    go->setLocalEuler({0, 0, 45});
    go->setLocalScale({2, 2, 2});
    go->setName("hit");

    pools->Release("fx", go);
    engine->frame();  // destruction of components and children happens at the end of the frame

    EXPECT_EQ(go->getComponent<eg::SpriteRenderer>() != nullptr, true) << "a sprite renderer always stays";
    EXPECT_EQ(go->getComponent<eg::AudioSource>() != nullptr, c.keepsComponents);
    // The template has two children, "spark" and "smoke", so a copy holds either both or none.
    EXPECT_EQ(go->childCount(), c.keepsChildren ? 2 : 0);
    EXPECT_EQ(go->parent(), c.backUnderPool ? holder : elsewhere);
    EXPECT_EQ(actionRuns, c.policy == Pool::PoolRelease::Other ? 1 : 0);
    if (c.standardReset) {
        EXPECT_EQ(go->name(), "n_pool");
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->position(), (eg::Vec3{0, 0, 0}));
        EXPECT_EQ(go->euler(), (eg::Vec3{0, 0, 0}));
        EXPECT_EQ(go->localScale(), (eg::Vec3{1, 1, 1}));
    } else {
        // The action changes nothing but the name, so the position and scale given by the caller
        // must still be there and the copy must still be active.
        EXPECT_EQ(go->name(), "reset by the pool's action");
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->position(), (eg::Vec3{3, 4, 0}));
        EXPECT_EQ(go->localScale(), (eg::Vec3{2, 2, 2}));
    }
}

// The four flags stand in the order of the struct: components, children, back under the pool,
// standard reset. AllComp, for instance, reads false, true, false, true: the audio source goes,
// both children stay, the copy remains under its last parent, and the standard reset is applied.
INSTANTIATE_TEST_SUITE_P(
    Policies, ReleasePolicy,
    testing::Values(PolicyCase{"Test", Pool::PoolRelease::Test, true, true, false, true},
                    PolicyCase{"Nomel", Pool::PoolRelease::Nomel, true, true, false, true},
                    PolicyCase{"AllComp", Pool::PoolRelease::AllComp, false, true, false, true},
                    PolicyCase{"AllChild", Pool::PoolRelease::AllChild, true, false, false, true},
                    PolicyCase{"AllChildAndComp", Pool::PoolRelease::AllChildAndComp, false, false, false,
                               true},
                    PolicyCase{"SetParent", Pool::PoolRelease::SetParent, true, true, true, true},
                    PolicyCase{"Other", Pool::PoolRelease::Other, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using PoolRegistry = EngineFixture;

TEST_F(PoolRegistry, TheFirstRequestMakesThePoolUnderItsParentAndLaterArgumentsAreIgnored) {
    eg::Object* first = pools->GetObject("vfx_die", MakeTemplate("die"), effects, false, 200,
                                         Pool::PoolRelease::Nomel, nullptr);
    ASSERT_NE(first, nullptr);
    eg::Object* holder = effects->find("vfx_die");
    ASSERT_NE(holder, nullptr) << "the pool's object bears the pool's name under the parent group";
    EXPECT_EQ(holder->position(), (eg::Vec3{0, 0, 0}));
    EXPECT_EQ(first->parent(), holder);
    EXPECT_EQ(first->name(), "die");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->position(), (eg::Vec3{0, 0, 0})) << "copies are made at the world origin";

    // Every argument but the name differs from the first request: template, parent, UI flag, cap
    // and policy. The checks below find the first template's name and the first holder, and
    // nothing under the new parent.
    eg::Object* second = pools->GetObject("vfx_die", MakeTemplate("other"), elsewhere, true, 1,
                                          Pool::PoolRelease::Other, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "die") << "the pool keeps copying its first template";
    EXPECT_EQ(second->parent(), holder);
    EXPECT_EQ(elsewhere->childCount(), 0);
}

TEST_F(PoolRegistry, AReturnedCopyIsHandedOutAgainOldestFirstAndActive) {
    auto fx = MakeTemplate("coin");
    eg::Object* a = pools->GetObject("flyui", fx, effects, true, 200, Pool::PoolRelease::Nomel, nullptr);
    // The short form is enough once the pool exists. The first copy is still out at this point, so
    // this makes a second one.
    eg::Object* b = pools->GetObject("flyui", fx);
    pools->Release("flyui", a);
    pools->Release("flyui", b);
    EXPECT_FALSE(a->activeSelf());

    eg::Object* again = pools->GetObject("flyui", fx);
    // Copy a was returned before b, so it leaves the queue first.
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->name(), "n_pool") << "the caller renames it if it cares";
    EXPECT_TRUE(effects->find("flyui")->hasRect()) << "a pool in UI space lives in the canvas's layout";
}

TEST_F(PoolRegistry, ReleasingWithAnActionRunsItEvenForAStranger) {
    eg::Object* go = pools->GetObject("fx", MakeTemplate("fx"));
    std::vector<std::string> seen;
    Pool::ObjectAction note = [&](eg::Object* o) { seen.push_back(o->name()); };
    pools->Release("fx", go, note);
    // The names noted show the order within a release: the action sees "fx" the first time, so it
    // runs before the reset, and "n_pool" the second time, when the copy is already idle.
    pools->Release("fx", go, note);  // a second return: the action runs, the pool ignores it
    pools->Release("fx", elsewhere, note);
    EXPECT_EQ(seen, (std::vector<std::string>{"fx", "n_pool", "elsewhere"}));
    EXPECT_TRUE(elsewhere->activeSelf()) << "a stranger is not reset";

    // Two requests are needed to prove the single entry: the first takes the copy from the queue,
    // and a duplicate entry would make the second return the same pointer.
    EXPECT_EQ(pools->GetObject("fx", MakeTemplate("fx")), go);
    EXPECT_NE(pools->GetObject("fx", MakeTemplate("fx")), go) << "it was queued only once";
}

TEST_F(PoolRegistry, AnUnknownNameDoesNothing) {
    // Captures from here on, so the releases below must be silent as well as without effect.
    eg::LogCapture log;
    pools->ReleaseAll("hit");
    pools->Release("hit", elsewhere);
    EXPECT_EQ(manager->childCount(), 0) << "no pool is made by a release";
    EXPECT_TRUE(elsewhere->activeSelf());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PoolRegistry, ReleaseAllKeepsTheCapAndDestroysTheSurplusAtTheEndOfTheFrame) {
    auto fx = MakeTemplate("tree");
    // Refs, not plain pointers, because the test asks after the frame which copies still exist; a
    // Ref turns false once its object is destroyed.
    std::vector<eg::Ref<eg::Object>> out;
    // All three copies are handed out although the cap is 2: the cap limits the copies kept idle,
    // not those in use.
    for (int i = 0; i < 3; ++i)
        out.emplace_back(
            pools->GetObject("terrain_unit", fx, nullptr, false, 2, Pool::PoolRelease::Nomel, nullptr));
    EXPECT_EQ(out[0]->parent()->parent(), manager) << "without a parent group the pool lives on the manager";
    pools->ReleaseAll("terrain_unit");
    // The surplus copy is destroyed only at the end of a frame, so the Refs are read after it.
    engine->frame();
    EXPECT_TRUE(out[0] && out[1]);
    EXPECT_FALSE(out[2]) << "the copy beyond the cap is destroyed";
    EXPECT_EQ(out[0]->name(), "n_pool");
}

TEST_F(PoolRegistry, DestroyingTheManagerDestroysEveryCopyWhereverItWent) {
    auto fx = MakeTemplate("blood");
    eg::Ref<eg::Object> idle(
        pools->GetObject("vfx_bloodstain", fx, effects, false, 200, Pool::PoolRelease::Nomel, nullptr));
    // Asked for while the first copy is out, so it is a second object; the pool then has one idle
    // copy and one in use when the manager goes.
    eg::Ref<eg::Object> out(pools->GetObject("vfx_bloodstain", fx));
    pools->Release("vfx_bloodstain", idle.get());
    // Takes the copy out of the pool's part of the scene, so destroying the pool's object with its
    // children would not reach it; the pool has to know its handed-out copies.
    out->setParent(elsewhere, true);

    engine->scene().destroy(manager);
    engine->runFrames(2);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(out) << "a copy handed out and moved away goes with its pool";
    EXPECT_EQ(PoolManager::Instance(), nullptr);
}

TEST_F(PoolRegistry, APoolWithoutATemplateHandsOutNothing) {
    eg::LogCapture log;
    // The request returns null and logs the pool's name, so a caller has to be ready for a null
    // copy.
    EXPECT_EQ(pools->GetObject("missing", nullptr), nullptr);
    EXPECT_TRUE(log.contains("pool \"missing\" has no template to copy"));
}

TEST_F(PoolRegistry, ACopyDestroyedWhileIdleIsReplacedByANewOne) {
    auto fx = MakeTemplate("leaf");
    eg::Object* first =
        pools->GetObject("leaves", fx, effects, false, 200, Pool::PoolRelease::Nomel, nullptr);
    pools->Release("leaves", first);
    // Destroys the copy behind the pool's back while it waits in the queue; after the frame the
    // pointer first is dead and is not used again.
    engine->scene().destroy(first);
    engine->frame();
    eg::Object* next = pools->GetObject("leaves", fx);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    // A reused copy would be called "n_pool", so the template's name proves that this one is newly
    // made.
    EXPECT_EQ(next->name(), "leaf");
}

}  // namespace
