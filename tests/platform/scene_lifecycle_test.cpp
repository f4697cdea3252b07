// Lifecycle order, waking inside instantiate, deferred destruction and null handles.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/EngineTest.h"
#include "support/TestDriver.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// One list for all probes in the process, so calls from different components can be compared in
// order. It outlives each test, which is why the fixture clears it.
std::vector<std::string>& calls() {
    static std::vector<std::string> v;
    return v;
}

// Logs each callback as tag and phase. The tag is read when the callback runs: addComponent wakes
// the probe before a test can name it, so a probe added to an active object logs "p.wake", while
// one built from a template has its fields set first and logs, say, "root.wake".
class LifeProbe : public eg::Component {
  public:
    std::string tag = "p";
    // Not used by the probe itself; templates fill it, so that tests can see which object a
    // reference was resolved to.
    eg::Object* other = nullptr;
    void onWake() override { calls().push_back(tag + ".wake"); }
    void onEnable() override { calls().push_back(tag + ".enable"); }
    void onStart() override { calls().push_back(tag + ".start"); }
    void onUpdate() override { calls().push_back(tag + ".update"); }
    void onFixedUpdate() override { calls().push_back(tag + ".fixed"); }
    void onLateUpdate() override { calls().push_back(tag + ".late"); }
    void onDisable() override { calls().push_back(tag + ".disable"); }
    void onDestroy() override { calls().push_back(tag + ".destroy"); }
};

// Makes the type known by name to templates; the strings are the keys used in the JSON of the
// tests below, so renaming one here breaks them.
EG_COMPONENT(LifeProbe) { type.field("tag", &LifeProbe::tag).field("other", &LifeProbe::other); }

using eg::test::TempDir;

struct Fixture : eg::test::OwnResourcesTest {
    void SetUp() override { calls().clear(); }
    // Picks the calls of one phase, in the order they were made. The length test comes first
    // because the subtraction would wrap around for a shorter entry. For "p.update" and ".update"
    // the comparison starts at 8 - 7 = 1.
    std::vector<std::string> only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (auto& c : calls())
            if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c);
        return out;
    }
};

using Lifecycle = Fixture;

TEST_F(Lifecycle, AddComponentWakesAndEnablesBeforeReturning) {
    auto* o = engine->scene().createObject("a");
    auto* p = o->addComponent<LifeProbe>();
    // No frame has run, so both calls came from addComponent itself; the start is left to the
    // first frame.
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.wake", "p.enable"}));
    EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST_F(Lifecycle, FrameOrderStartsBeforeFirstUpdateAndRunsPhasesInOrder) {
    auto* o = engine->scene().createObject("a");
    o->addComponent<LifeProbe>();
    calls().clear();
    engine->frame();  // first frame: delta 0, so no physics step yet
    engine->frame();  // 1/60 s: still under one 0.02 s step
    engine->frame();  // 2/60 s: one step, before the frame's update
    // Read as three frames: start, update, late; then update, late; then fixed, update, late. The
    // third has gathered 0.033 s, enough for one step of 0.02 s but not for two.
    const std::vector<std::string> expect = {"p.start", "p.update", "p.late",   "p.update",
                                             "p.late",  "p.fixed",  "p.update", "p.late"};
    EXPECT_EQ(calls(), expect);
}

TEST_F(Lifecycle, ComponentsRunInCreationOrderWithinAPhase) {
    auto* a = engine->scene().createObject("a");
    auto* b = engine->scene().createObject("b");
    // The component on `b` is added first although `a` is the older object, so the expected order
    // can only come from the components. Tags are set after waking, hence the clear before the
    // frame.
    b->addComponent<LifeProbe>()->tag = "second";
    a->addComponent<LifeProbe>()->tag = "third";
    // Created before both, on a child: order is by creation, not by tree.
    calls().clear();
    engine->frame();
    EXPECT_EQ(only(".update"), (std::vector<std::string>{"second.update", "third.update"}));
}

class Quiet : public eg::Component {};  // no per-frame callbacks at all

// A crowd of components without callbacks comes and goes around a few with them, enough of both
// for the frame loop's lists to be swept several times: the ones with callbacks keep being called,
// once per frame each and in creation order, and the destroyed ones never again.
TEST_F(Lifecycle, ComponentsWithCallbacksKeepTheirOrderWhileACrowdWithoutThemComesAndGoes) {
    auto& scene = engine->scene();
    std::vector<eg::Object*> probes;
    // Spreads the four probes among 1200 quiet components, 300 ahead of each, so removing the
    // quiet ones leaves gaps before every probe.
    for (int i = 0; i < 4; ++i) {
        for (int q = 0; q < 300; ++q) scene.createObject("quiet")->addComponent<Quiet>();
        auto* o = scene.createObject("probe");
        o->addComponent<LifeProbe>()->tag = std::to_string(i);
        probes.push_back(o);
    }
    for (int round = 0; round < 3; ++round) {
        // Destroying only marks the objects, and the frame below removes them; the 600 new ones
        // are made while the old ones are still there.
        for (eg::Object* root : scene.roots())
            if (root->name() == "quiet") scene.destroy(root);
        for (int q = 0; q < 600; ++q) scene.createObject("quiet")->addComponent<Quiet>();
        engine->frame();
    }
    scene.destroy(probes[1]);
    engine->frame();
    // Whatever the destroyed probe logged in its last frame is dropped here; the next frame has to
    // show the other three alone.
    calls().clear();
    engine->frame();
    EXPECT_EQ(only(".update"), (std::vector<std::string>{"0.update", "2.update", "3.update"}));
    EXPECT_EQ(only(".late"), (std::vector<std::string>{"0.late", "2.late", "3.late"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    auto* o = engine->scene().createObject("a");
    o->setActive(false);
    // The object is already inactive, so adding the component does not wake it, and neither does a
    // frame; only the activation further down does.
    o->addComponent<LifeProbe>();
    EXPECT_TRUE(calls().empty());
    engine->frame();
    EXPECT_TRUE(calls().empty());
    o->setActive(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.wake", "p.enable"}));
}

// Shows other objects when it starts, as a screen shows its first panels.
class Opener : public eg::Component {
  public:
    // Filled by the test after the component is added; that is early enough, as the list is first
    // read when the component starts.
    std::vector<eg::Object*> targets;
    void onStart() override {
        // Logged before the targets are shown, so the opener's entry comes ahead of any start it
        // causes.
        calls().push_back("opener.start");
        for (eg::Object* t : targets) t->setActive(true);
    }
};

// Components that were hidden when the start pass first met them start on the first pass after
// they are shown, in creation order whatever order they were shown in. One shown by a start in the
// same pass starts in it when it comes later in creation order, and in the next pass when earlier.
// Once started they take their turns in the frame's phases in creation order.
TEST_F(Lifecycle, HiddenComponentsStartOnceShownInCreationOrder) {
    auto& scene = engine->scene();
    // Deactivates the object before adding the probe, so the probe stays asleep and already has
    // its own tag when it wakes.
    auto hidden = [&](const char* tag) {
        auto* o = scene.createObject(tag);
        o->setActive(false);
        o->addComponent<LifeProbe>()->tag = tag;
        return o;
    };
    auto* first = hidden("first");
    auto* before = hidden("before");
    // The opener sits in the middle of the creation order, between "before" and "after", and is
    // hidden like the rest, so the test decides when it starts.
    auto* openerObject = scene.createObject("opener");
    openerObject->setActive(false);
    auto* opener = openerObject->addComponent<Opener>();
    auto* after = hidden("after");
    auto* last = hidden("last");
    opener->targets = {before, after};
    for (int i = 0; i < 3; ++i) engine->frame();  // all of them now wait to be shown
    EXPECT_TRUE(only(".start").empty());

    // Shown in reverse on purpose: if starts followed the order of activation, "last" would come
    // first.
    last->setActive(true);
    first->setActive(true);
    calls().clear();
    engine->frame();
    EXPECT_EQ(only(".start"), (std::vector<std::string>{"first.start", "last.start"}));

    openerObject->setActive(true);
    calls().clear();
    engine->frame();
    // The opener shows both targets during its own start. The pass has still to reach "after",
    // which starts at once, but is already beyond "before", which has to wait for the next frame.
    EXPECT_EQ(only(".start"), (std::vector<std::string>{"opener.start", "after.start"}));
    calls().clear();
    engine->frame();
    EXPECT_EQ(only(".start"), (std::vector<std::string>{"before.start"}));
    // Started in a muddled order, they still update in creation order.
    calls().clear();
    engine->frame();
    // The opener is left out because it logs neither updates nor late updates. The probes started
    // in the order first, last, after, before, so a list kept in start order would fail here.
    const std::vector<std::string> created{"first", "before", "after", "last"};
    for (const char* phase : {".update", ".late"}) {
        std::vector<std::string> expected;
        for (const auto& tag : created) expected.push_back(tag + phase);
        EXPECT_EQ(only(phase), expected);
    }
}

TEST_F(Lifecycle, ActivationChangesCallEnableAndDisableSynchronouslyDownTheTree) {
    auto* parent = engine->scene().createObject("parent");
    auto* child = engine->scene().createObject("child", parent);
    child->addComponent<LifeProbe>();
    calls().clear();
    parent->setActive(false);
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.disable"}));
    // The child's own flag stays as it was; whether it is active in the tree also depends on its
    // parent. That is why showing the parent again brings the child back without touching it.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    // The list was not cleared in between, so it holds the earlier disable too; the enable was
    // added without a frame and without a second wake.
    EXPECT_EQ(calls(), (std::vector<std::string>{"p.disable", "p.enable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
    auto* o = engine->scene().createObject("a");
    auto* p = o->addComponent<LifeProbe>();
    // Handles to the object and to its component are taken before the destroy, to show that both
    // turn null although nobody resets them.
    eg::Ref<eg::Object> ref(o);
    eg::Ref<LifeProbe> pref(p);
    engine->scene().destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(engine->scene().findObject("a"), nullptr) << "but no longer found";
    calls().clear();
    engine->frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // Cleared after the request and before the frame, so these calls were made while the frame
    // ran, and each of them once.
    EXPECT_EQ(only(".destroy"), (std::vector<std::string>{"p.destroy"}));
    EXPECT_EQ(only(".disable"), (std::vector<std::string>{"p.disable"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    auto* o = engine->scene().createObject("a");
    auto* p = o->addComponent<LifeProbe>();
    eg::Ref<LifeProbe> pref(p);
    // Given a component instead of an object, destroy removes just that component, again at the
    // end of the frame.
    engine->scene().destroy(p);
    engine->frame();
    EXPECT_FALSE(pref);
    EXPECT_EQ(o->getComponent<LifeProbe>(), nullptr);
    EXPECT_EQ(engine->scene().findObject("a"), o);
}

// Whether an object goes at the end of the frame, asked of the object itself: a destroy request
// on it or on anything above it, now or after a move; a move out from under a going parent saves it.

struct GoingCase {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // Acts on grandparent -> parent -> child and a spare root; the answer is asked of `child`.
    std::function<void(eg::Scene&, eg::Object* grand, eg::Object* parent, eg::Object* child,
                       eg::Object* spare)>
        act;
    // The expected answer, for the child as well as for the object below it.
    bool going;
};

// Takes the engine from Fixture and the parameter from WithParamInterface; TestWithParam would
// bring in a second ::testing::Test base.
class Going : public Fixture, public ::testing::WithParamInterface<GoingCase> {};

TEST_P(Going, AnObjectKnowsWhetherItGoesAtTheEndOfTheFrame) {
    auto& scene = engine->scene();
    auto* grand = scene.createObject("grand");
    auto* parent = scene.createObject("parent", grand);
    auto* child = scene.createObject("child", parent);
    // Made before the case acts and never handed to it, so its answer can only follow from the
    // objects above it.
    auto* below = scene.createObject("below", child);
    auto* spare = scene.createObject("spare");
    GetParam().act(scene, grand, parent, child, spare);
    // No frame is run: the question is about a request that is still pending, while all these
    // objects exist.
    EXPECT_EQ(child->goingInHierarchy(), GetParam().going);
    EXPECT_EQ(below->goingInHierarchy(), GetParam().going) << "the subtree below follows";
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, Going,
    ::testing::Values(
        GoingCase{"untouched", [](eg::Scene&, eg::Object*, eg::Object*, eg::Object*, eg::Object*) {}, false},
        GoingCase{"itself",
                  [](eg::Scene& s, eg::Object*, eg::Object*, eg::Object* c, eg::Object*) { s.destroy(c); },
                  true},
        GoingCase{"grandparent",
                  [](eg::Scene& s, eg::Object* g, eg::Object*, eg::Object*, eg::Object*) { s.destroy(g); },
                  true},
        GoingCase{"movedUnderAGoingObject",
                  [](eg::Scene& s, eg::Object*, eg::Object*, eg::Object* c, eg::Object* spare) {
                      // The request comes before the move, so the child has to pick up its fate
                      // from its new parent, not from a mark set on the subtree at the time of the
                      // request.
                      s.destroy(spare);
                      c->setParent(spare);
                  },
                  true},
        GoingCase{"movedOutFromUnderAGoingParent",
                  [](eg::Scene& s, eg::Object*, eg::Object* p, eg::Object* c, eg::Object* spare) {
                      // The reverse case: the child was below the parent when the destroy was
                      // asked for, and leaving before the end of the frame is enough to keep it.
                      s.destroy(p);
                      c->setParent(spare);
                  },
                  false},
        GoingCase{"madeUnderAGoingObject",
                  [](eg::Scene& s, eg::Object*, eg::Object* p, eg::Object* c, eg::Object*) {
                      // The child is not destroyed itself; it goes because its parent does, and so
                      // does an object created below it after the request.
                      s.destroy(p);
                      // A child made now under the going parent goes with it too.
                      EXPECT_TRUE(s.createObject("late", c)->goingInHierarchy());
                  },
                  true},
        GoingCase{"onlyASiblingGoes",
                  [](eg::Scene& s, eg::Object*, eg::Object* p, eg::Object*,
                     eg::Object*) { s.destroy(s.createObject("sibling", p)); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes the scene while the frame is walking through it: adds an object with a component and
// asks for its own object to be destroyed. As the destroy is deferred, the component still exists
// when the call returns.
class SelfDestroyer : public eg::Component {
  public:
    void onUpdate() override {
        auto* spawned = scene().createObject("spawned");
        spawned->addComponent<LifeProbe>()->tag = "spawned";
        scene().destroy(&object());
    }
};

TEST_F(Lifecycle, CreatingAndDestroyingInsideCallbacksIsSafe) {
    auto* o = engine->scene().createObject("a");
    o->addComponent<SelfDestroyer>();
    // The first frame runs the update and then removes "a"; the second gives the spawned probe its
    // start.
    engine->frame();
    engine->frame();
    EXPECT_EQ(engine->scene().findObject("a"), nullptr);
    ASSERT_NE(engine->scene().findObject("spawned"), nullptr);
    // The component added during update starts on the next frame, before its first update.
    EXPECT_EQ(only(".start").front(), "spawned.start");
}

class Thrower : public eg::Component {
  public:
    void onUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    eg::LogCapture log;
    // Created before the probe, so it updates first, and the probe's single update shows that the
    // loop went on after the exception.
    engine->scene().createObject("t")->addComponent<Thrower>();
    engine->scene().createObject("p")->addComponent<LifeProbe>();
    engine->frame();
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(only(".update").size(), 1u);
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneLoadAndOthersAreDestroyed) {
    res.write("scenes/s.json",
              R"({"objects": [{"name": "fresh", "components": [{"type": "LifeProbe", "tag": "f"}]}]})");
    // Three kinds of object meet in the load: one kept, one that belongs to the old scene and one
    // that the scene file brings.
    auto* kept = engine->scene().createObject("[SDK]");
    kept->keepOnLoad();
    kept->addComponent<LifeProbe>()->tag = "kept";
    engine->scene().createObject("old")->addComponent<LifeProbe>()->tag = "old";
    // Drops the wakes of the two probes made by hand, so the ".wake" check at the end sees just
    // what the load caused.
    calls().clear();
    engine->loadScene("s");
    engine->frame();
    EXPECT_NE(engine->scene().findObject("[SDK]"), nullptr);
    EXPECT_EQ(engine->scene().findObject("old"), nullptr);
    EXPECT_NE(engine->scene().findObject("fresh"), nullptr);
    EXPECT_EQ(only(".destroy"), (std::vector<std::string>{"old.destroy"}));
    // The new probe wakes with its tag from the file, and the kept one does not wake a second
    // time.
    EXPECT_EQ(only(".wake"), (std::vector<std::string>{"f.wake"}));
}

TEST_F(Lifecycle, ChildPathLookupTakesOneDirectChildPerSegment) {
    auto* root = engine->scene().createObject("root");
    auto* mod = engine->scene().createObject("mod", root);
    auto* lock = engine->scene().createObject("lock", mod);
    engine->scene().createObject("lock", root);  // a decoy at the wrong depth
    // The decoy is a direct child of the root, so a search that ignored depth could return it. An
    // empty path names the object itself, and "lock/mod" fails because the decoy has no children.
    EXPECT_EQ(root->find("mod/lock"), lock);
    EXPECT_EQ(root->find(""), root);
    EXPECT_EQ(root->find("mod/missing"), nullptr);
    EXPECT_EQ(root->find("lock/mod"), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPosition) {
    auto* a = engine->scene().createObject("a");
    a->setLocalPosition({10, 0, 0});
    a->setLocalScale({2, 2, 1});
    auto* b = engine->scene().createObject("b");
    b->setLocalPosition({12, 4, 0});
    // The second argument asks for the world position to be kept, so the local one is worked out
    // anew: (12 - 10) / 2 = 1 and (4 - 0) / 2 = 2.
    b->setParent(a, true);
    EXPECT_NEAR(b->position().x, 12, 1e-4);
    EXPECT_NEAR(b->position().y, 4, 1e-4);
    EXPECT_NEAR(b->localPosition().x, 1, 1e-4);
    EXPECT_NEAR(b->localPosition().y, 2, 1e-4);
}

TEST_F(Lifecycle, MirroringByNegativeScaleOrTurnAboutYFlipsWorldPoints) {
    auto* a = engine->scene().createObject("a");
    a->setLocalScale({-1, 1, 1});
    EXPECT_NEAR(a->worldMatrix().transformPoint({1, 0, 0}).x, -1, 1e-5);
    // Back to plain scale before the turn; with the mirror still in place the two flips would
    // cancel out and x would be +1.
    a->setLocalScale({1, 1, 1});
    a->setLocalEuler({0, 180, 0});
    EXPECT_NEAR(a->worldMatrix().transformPoint({1, 0, 0}).x, -1, 1e-5);
}

// --- templates ---

using Templates = Fixture;

TEST_F(Templates, InstantiateBuildsTheTreeResolvesReferencesThenWakesInTreeOrder) {
    res.write("T/unit.json", R"({
        "name": "unit",
        "components": [{"type": "LifeProbe", "tag": "root", "other": {"ref": "body/weapon"}}],
        "children": [
            {"name": "body", "components": [{"type": "LifeProbe", "tag": "body"}],
             "children": [{"name": "weapon", "components": [{"type": "LifeProbe", "tag": "weapon"}]}]},
            {"name": "hidden", "active": false, "components": [{"type": "LifeProbe", "tag": "hidden"}]}
        ]})");
    auto* o = eg::instantiate(engine->resources().prefab("T/unit"));
    ASSERT_NE(o, nullptr);
    // Parents come before their children, and each component is enabled right after it wakes.
    // "hidden" is missing because its object is inactive, and the tags show that fields were set
    // before waking.
    EXPECT_EQ(calls(), (std::vector<std::string>{"root.wake", "root.enable", "body.wake", "body.enable",
                                                 "weapon.wake", "weapon.enable"}));
    // The path in the JSON counts from the object that carries the component, here the root of the
    // tree.
    EXPECT_EQ(o->getComponent<LifeProbe>()->other, o->find("body/weapon"));
    EXPECT_FALSE(o->find("hidden")->activeSelf());
}

TEST_F(Templates, ReferencesSeeTheWholeTreeWhenTheyWake) {
    // The reference names a child that the JSON lists after the component, so it cannot depend on
    // the order of the entries.
    res.write("T/a.json", R"({"name": "a", "components": [{"type": "LifeProbe", "other": {"ref": "b"}}],
                            "children": [{"name": "b"}]})");
    auto* o = eg::instantiate(engine->resources().prefab("T/a"));
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getComponent<LifeProbe>()->other, nullptr);
}

TEST_F(Templates, NestedTemplatesResolveTheirOwnReferencesAndTakeOverrides) {
    res.write("T/hp.json",
              R"({"name": "hp", "components": [{"type": "LifeProbe", "tag": "hp", "other": {"ref": "fill"}}],
                             "children": [{"name": "fill"}]})");
    // Both children are built from the same template; name, position and active given here take
    // the place of the template's own values.
    res.write("T/unit.json", R"({"name": "unit", "children": [
        {"template": "T/hp", "name": "bar", "position": [0, 2, 0]},
        {"template": "T/hp", "name": "bar2", "active": false}]})");
    auto* o = eg::instantiate(engine->resources().prefab("T/unit"));
    ASSERT_NE(o, nullptr);
    auto* bar = o->find("bar");
    ASSERT_NE(bar, nullptr);
    // Each copy has a child called "fill", so this checks that the reference stayed inside its own
    // copy.
    EXPECT_EQ(bar->getComponent<LifeProbe>()->other, bar->find("fill"));
    EXPECT_FLOAT_EQ(bar->localPosition().y, 2);
    EXPECT_FALSE(o->find("bar2")->activeSelf());
    EXPECT_EQ(only(".wake").size(), 1u) << "the inactive copy has not woken";
}

TEST_F(Templates, ProblemsAreLoggedNamingTheTemplateAndTheRestIsBuilt) {
    eg::LogCapture log;
    // Three faults in one template: an unknown component type, a reference without a target and a
    // nested template that does not exist. "ok" comes after them all and is built nevertheless.
    res.write(
        "T/bad.json",
        R"({"name": "bad", "components": [{"type": "Nope"}, {"type": "LifeProbe", "other": {"ref": "x"}}],
                              "children": [{"template": "T/missing"}, {"name": "ok"}]})");
    auto* o = eg::instantiate(engine->resources().prefab("T/bad"));
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->find("ok"), nullptr);
    EXPECT_TRUE(log.contains("unknown component type \"Nope\""));
    EXPECT_TRUE(log.contains("T/missing"));
    EXPECT_TRUE(log.contains("no object at reference \"x\""));
}

TEST_F(Templates, AMissingResourceYieldsNullWithALogLine) {
    eg::LogCapture log;
    EXPECT_EQ(engine->resources().prefab("Nothing/here"), nullptr);
    EXPECT_EQ(engine->resources().sprite("Nothing/here"), nullptr);
    EXPECT_EQ(engine->resources().audio("Nothing/here"), nullptr);
    // Null is passed through, so the result of a failed prefab lookup can be handed straight to
    // instantiate.
    EXPECT_EQ(eg::instantiate(nullptr), nullptr);
    EXPECT_GE(log.count("Nothing/here"), 3);
}

TEST_F(Templates, ResourcePathsCannotLeaveTheRoot) {
    TempDir outside;  // beside the resource root
    outside.write("secret.json", "{}");
    // The directory's own name after ".." leads to a file that was really written, so the null is
    // not down to an empty directory. The next line tries an absolute path.
    EXPECT_EQ(engine->resources().text("../" + outside.path.filename().string() + "/secret"), nullptr);
    EXPECT_EQ(engine->resources().text("/etc/hostname"), nullptr);
}

TEST_F(Templates, CopyingALiveObjectRebuildsItWithReferencesIntoTheCopy) {
    res.write("T/a.json", R"({"name": "a", "components": [{"type": "LifeProbe", "other": {"ref": "b"}}],
                            "children": [{"name": "b"}]})");
    auto* o = eg::instantiate(engine->resources().prefab("T/a"));
    o->setLocalPosition({3, 4, 0});
    // The position was changed after building and is not in the template, so the copy has to take
    // it from the live object, while its reference has to lead to its own "b".
    auto* copy = eg::cloneObject(*o, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<LifeProbe>()->other, copy->find("b"));
    EXPECT_FLOAT_EQ(copy->position().x, 3);
}

}  // namespace

namespace {
class Tinted : public eg::Component {
  public:
    // Left at its default, white, when a template gives no usable colour; the refused cases rely
    // on that.
    eg::Color color;
};
EG_COMPONENT(Tinted) { type.field("color", &Tinted::color); }

struct ColourCase {
    const char* name;
    const char* text;
    bool valid;
    // Read for valid cases only; the refused ones leave it empty.
    eg::Color expect;
};

class TemplateColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TemplateColours, AreReadOrRefusedWithALogLine) {
    eg::test::TestDriver driver;
    // The brace levels matter to nlohmann::json: a list of pairs that start with a string becomes
    // an object, and the extra level around it makes "components" an array with one entry.
    nlohmann::json node = {{"name", "t"}, {"components", {{{"type", "Tinted"}, {"color", GetParam().text}}}}};
    auto* o = eg::instantiateNode(node, nullptr, "colour test");
    ASSERT_NE(o, nullptr);
    const eg::Color c = o->getComponent<Tinted>()->color;
    if (GetParam().valid) {
        EXPECT_NEAR(c.r, GetParam().expect.r, 1e-3);
        EXPECT_NEAR(c.g, GetParam().expect.g, 1e-3);
        EXPECT_NEAR(c.b, GetParam().expect.b, 1e-3);
        EXPECT_NEAR(c.a, GetParam().expect.a, 1e-3);
    } else {
        EXPECT_EQ(c, eg::Color::white()) << "a bad colour leaves the default";
        EXPECT_TRUE(driver.log().contains("not a colour"));
    }
}

// Accepted are a hash with six digits, where alpha becomes 1, or with eight, where the last two
// are alpha: 80 in hex is 128, and 128 / 255 = 0.502. The tolerance of 0.001 is fine enough to
// tell that from 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateColours,
    ::testing::Values(ColourCase{"SixDigits", "#ff0000", true, {1, 0, 0, 1}},
                      ColourCase{"EightDigits", "#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
                      ColourCase{"NotHex", "#zzzzzz", false, {}},
                      ColourCase{"ThreeDigits", "#fff", false, {}},
                      ColourCase{"AColourName", "red", false, {}}, ColourCase{"OnlyTheHash", "#", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
TEST_F(Templates, APartOfATemplateCanBeCopiedAndSoCanTheCopy) {
    res.write("T/archer.json", R"({"name": "archer", "children": [
        {"name": "arrow", "components": [{"type": "LifeProbe", "tag": "arrow", "other": {"ref": "tip"}}],
         "children": [{"name": "tip"}]}]})");
    auto* o = eg::instantiate(engine->resources().prefab("T/archer"));
    ASSERT_NE(o, nullptr);
    auto* arrow = o->find("arrow");
    arrow->setLocalPosition({1, 2, 0});
    // Copies an object from the middle of a built tree. "tip" is a child of the arrow, not of the
    // archer, so the reference has to be resolved from the copied part.
    auto* copy = eg::cloneObject(*arrow, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "arrow");
    EXPECT_EQ(copy->getComponent<LifeProbe>()->other, copy->find("tip"));
    EXPECT_FLOAT_EQ(copy->position().y, 2);
    // A copy can be copied in turn, so it too has to know which part of the template it was built
    // from.
    auto* second = eg::cloneObject(*copy, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getComponent<LifeProbe>()->other, second->find("tip"));
    eg::LogCapture log;
    // An object made by createObject has no template to be rebuilt from, so the copy is refused
    // with null and a log line.
    EXPECT_EQ(eg::cloneObject(*engine->scene().createObject("made in code"), nullptr), nullptr);
    EXPECT_TRUE(log.contains("not built from a template"));
}
}  // namespace
