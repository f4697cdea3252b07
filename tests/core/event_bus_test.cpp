// The event bus (delivery order, the list of the moment, removal by owner and handler, failing
// listeners, payload types, the bus's own life) and the singleton base of the managers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/Singleton.h"
#include "core/framework/UIEndwarArgs.h"
#include "core/framework/UIHomeArgs.h"
#include "core/framework/UIMsgArgs.h"
#include "core/framework/UItop.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/EngineTest.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// Common base for the bus and singleton tests. It runs one frame before the test body, so objects
// made by a test join a scene that has already been through a frame.
struct EngineFixture : eg::test::EngineTest {
    void SetUp() override { engine->frame(); }

    // The bus wakes inside addComponent, so static calls such as StartListening work right after
    // this returns, without a frame in between. The returned pointer is needed only by tests that
    // destroy or compare a bus.
    EventManagerCustom* AddBus(const std::string& name = "EventManager") {
        return engine->scene().createObject(name)->addComponent<EventManagerCustom>();
    }
};

// Every call of every listener lands in one journal, so order across owners is visible.
std::vector<std::string> journal;

// A listener that writes each call into the journal as its own name plus the payload's name, so
// one string shows who was called and with what.
class Screen : public eg::Component {
  public:
    std::string name;
    // Keeps the last payload alive, so a test can compare it by pointer with the object that was
    // sent.
    std::shared_ptr<UItop> lastTop;

    void OnTop(std::shared_ptr<UItop> args) {
        journal.push_back(name + ":" + args->name);
        lastTop = args;
    }
    void OnTopAgain(std::shared_ptr<UItop> args) { journal.push_back(name + "-again:" + args->name); }
    // The handler is declared for the base type and finds a derived payload by dynamic_cast, which
    // gives null for a plain UIMsgArgs. Such a message is logged as "msg" with nothing after it.
    void OnMsg(std::shared_ptr<UIMsgArgs> args) {
        const auto* endwar = dynamic_cast<const UIEndwarArgs*>(args.get());
        journal.push_back(name + ":msg" + (endwar ? " endwar " + std::to_string(endwar->getCoin) : ""));
    }
    void OnHome(std::shared_ptr<UIHomeArgs>) { journal.push_back(name + ":home"); }
};

Screen* MakeScreen(eg::Engine& engine, const std::string& name) {
    auto* screen = engine.scene().createObject(name)->addComponent<Screen>();
    screen->name = name;
    return screen;
}

std::shared_ptr<UItop> Top(const std::string& name) {
    auto args = std::make_shared<UItop>();
    args->name = name;
    return args;
}

// Builds a new listener value on each call. Passing the result to StopListening therefore also
// tests that listeners are matched by owner and handler, not by the identity of the listener
// object.
EventListener<UItop> OnTopOf(Screen* screen) { return {screen, &Screen::OnTop}; }

constexpr const char* kTop = EventName::EVENT_REFRESH_MAINUI;

// Fixture for tests that need a running bus. The journal is a global shared by the tests, so it is
// emptied here or entries of an earlier test would show up.
struct Bus : EngineFixture {
    void SetUp() override {
        // Must come first: the base runs the opening frame, and the bus is added to the scene
        // after it.
        EngineFixture::SetUp();
        journal.clear();
        AddBus();
    }
};

TEST_F(Bus, DeliversToEveryListenerInTheOrderAddedAndCallsDuplicatesEachTime) {
    Screen* a = MakeScreen(*engine, "a");
    Screen* b = MakeScreen(*engine, "b");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(b));
    // The same owner and handler are added a second time on purpose; the bus keeps both entries
    // and calls a twice.
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));

    auto payload = Top("coin");
    EventManagerCustom::TriggerEvent<UItop>(kTop, payload);

    EXPECT_EQ(journal, (std::vector<std::string>{"a:coin", "b:coin", "a:coin"}));
    // The listener gets the sender's object itself.
    EXPECT_EQ(a->lastTop, payload);
}

// Covers two ways of having no listener: a key nobody has used yet, and a key whose only listener
// was removed again.
TEST_F(Bus, AMessageWithoutListenersIsDroppedNotQueued) {
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("early"));
    Screen* a = MakeScreen(*engine, "a");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));
    EventManagerCustom::StopListening<UItop>(kTop, OnTopOf(a));
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("empty list"));
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));
    // Registering again must not replay the two earlier messages.
    EXPECT_TRUE(journal.empty());
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("late"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:late"}));
}

// Which listener a StopListening takes out: the last one with the same owner and the same handler,
// even when the listener was made anew; nothing else.
struct RemovalCase {
    // Also used as the suffix of the generated test name, so it may hold only letters and digits.
    const char* name;
    int stopOwner;  // 0: a, 1: b, 2: an owner that never listened
    bool otherHandler;
    // The key passed to StopListening. The message itself goes out on kTop in each case, so
    // another key here must leave the four listeners untouched.
    const char* key;
    std::vector<std::string> expected;
};
// GoogleTest finds this overload through the namespace of RemovalCase, so it has to stay beside
// the type; without it a failure would print the raw bytes of the case.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class Removal : public Bus, public testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, TakesOutOnlyTheSameOwnerAndHandler) {
    const RemovalCase& c = GetParam();
    // The third screen is never registered; it serves the case where the owner to remove is
    // unknown to the list.
    Screen* owners[] = {MakeScreen(*engine, "a"), MakeScreen(*engine, "b"), MakeScreen(*engine, "c")};
    // a, b, a-again, a: the last "a" is the one a removal of a.OnTop must take.
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(owners[0]));
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(owners[1]));
    EventManagerCustom::StartListening<UItop>(kTop, {owners[0], &Screen::OnTopAgain});
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(owners[0]));

    Screen* stopOwner = owners[c.stopOwner];
    if (c.otherHandler) {
        EventManagerCustom::StopListening<UItop>(c.key, {stopOwner, &Screen::OnTopAgain});
    } else {
        EventManagerCustom::StopListening<UItop>(c.key, OnTopOf(stopOwner));
    }
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("x"));
    EXPECT_EQ(journal, c.expected);
}

// The expected order tells which copy was taken. Removing a.OnTop from a, b, a-again, a must leave
// a, b, a-again; had the first copy gone, the journal would read b, a-again, a.
INSTANTIATE_TEST_SUITE_P(
    EventBus, Removal,
    testing::Values(RemovalCase{"LastCopyOfADuplicate", 0, false, kTop, {"a:x", "b:x", "a-again:x"}},
                    RemovalCase{"OtherOwnerSameHandler", 1, false, kTop, {"a:x", "a-again:x", "a:x"}},
                    RemovalCase{"SameOwnerOtherHandler", 0, true, kTop, {"a:x", "b:x", "a:x"}},
                    RemovalCase{"NeverAdded", 2, false, kTop, {"a:x", "b:x", "a-again:x", "a:x"}},
                    RemovalCase{"KeyWithoutListeners",
                                0,
                                false,
                                EventName::EVENT_REFESH_HOME,
                                {"a:x", "b:x", "a-again:x", "a:x"}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// Listeners that change the list while a message is delivered.
class Changer : public eg::Component {
  public:
    // AddTarget and RemoveTarget build a listener from this pointer, so it has to be set before a
    // message reaches them; MakeChanger does that.
    Screen* target = nullptr;
    int calls = 0;
    void AddTarget(std::shared_ptr<UItop>) {
        ++calls;
        journal.push_back("add");
        EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(target));
    }
    void RemoveTarget(std::shared_ptr<UItop>) {
        ++calls;
        journal.push_back("remove");
        EventManagerCustom::StopListening<UItop>(kTop, OnTopOf(target));
    }
    // Removes the very entry that is being called, using a fresh listener value with the same
    // owner and handler.
    void RemoveSelf(std::shared_ptr<UItop>) {
        ++calls;
        journal.push_back("self");
        EventManagerCustom::StopListening<UItop>(kTop, {this, &Changer::RemoveSelf});
    }
    // Writes one entry before and one after the nested TriggerEvent, so the journal shows whether
    // the inner message was delivered before the call returned.
    void RaiseHome(std::shared_ptr<UItop>) {
        journal.push_back("raise");
        EventManagerCustom::TriggerEvent<UIHomeArgs>(EventName::EVENT_REFESH_HOME,
                                                     std::make_shared<UIHomeArgs>());
        journal.push_back("raised");
    }
};

Changer* MakeChanger(eg::Engine& engine, Screen* target) {
    auto* changer = engine.scene().createObject("changer")->addComponent<Changer>();
    changer->target = target;
    return changer;
}

// Delivery works on the list as it stood when the message was sent. Message 1 finds only the
// changer; message 2 finds the changer and late. The changer adds late once more during message 2,
// but that second copy is not called yet, so late:2 appears once.
TEST_F(Bus, AListenerAddedDuringDeliveryGetsOnlyTheNextMessage) {
    Screen* late = MakeScreen(*engine, "late");
    Changer* changer = MakeChanger(*engine, late);
    EventManagerCustom::StartListening<UItop>(kTop, {changer, &Changer::AddTarget});

    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("1"));
    EXPECT_EQ(journal, (std::vector<std::string>{"add"}));

    journal.clear();
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("2"));
    EXPECT_EQ(journal, (std::vector<std::string>{"add", "late:2"}));
}

// The changer stands before its target, so the target is already off the list when its turn comes
// and is still called for message 1. For message 2 the changer asks to remove a listener that is
// no longer there, which changes nothing.
TEST_F(Bus, AListenerRemovedDuringDeliveryStillGetsThatMessageButNoLaterOne) {
    Screen* removed = MakeScreen(*engine, "removed");
    Changer* changer = MakeChanger(*engine, removed);
    EventManagerCustom::StartListening<UItop>(kTop, {changer, &Changer::RemoveTarget});
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(removed));

    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("1"));
    EXPECT_EQ(journal, (std::vector<std::string>{"remove", "removed:1"}));

    journal.clear();
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("2"));
    EXPECT_EQ(journal, (std::vector<std::string>{"remove"}));
}

// The removed entry sits directly before another one. If removal shifted the list being walked,
// "after" would be skipped for message 1; the journal shows it gets both messages.
TEST_F(Bus, AListenerThatRemovesItselfDoesNotStopTheOthers) {
    Screen* after = MakeScreen(*engine, "after");
    Changer* changer = MakeChanger(*engine, after);
    EventManagerCustom::StartListening<UItop>(kTop, {changer, &Changer::RemoveSelf});
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(after));

    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("1"));
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("2"));
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "after:1", "after:2"}));
    EXPECT_EQ(changer->calls, 1);
}

// TriggerEvent is synchronous and can be entered again from a handler. The home message is
// finished between "raise" and "raised", and only then does the outer delivery go on to the next
// listener of kTop.
TEST_F(Bus, AMessageRaisedByAListenerIsDeliveredInsideTheOuterDelivery) {
    Screen* a = MakeScreen(*engine, "a");
    Changer* changer = MakeChanger(*engine, a);
    EventManagerCustom::StartListening<UItop>(kTop, {changer, &Changer::RaiseHome});
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));
    EventManagerCustom::StartListening<UIHomeArgs>(EventName::EVENT_REFESH_HOME, {a, &Screen::OnHome});

    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("x"));
    EXPECT_EQ(journal, (std::vector<std::string>{"raise", "a:home", "raised", "a:x"}));
}

// Its handler throws in place of writing to the journal, so a failure shows only in the log.
class Thrower : public eg::Component {
  public:
    void Fail(std::shared_ptr<UItop>) { throw std::runtime_error("label missing"); }
};

// The thrower is placed between two working listeners, so the journal proves that delivery goes on
// past the exception and that the sender does not see it.
TEST_F(Bus, AFailingListenerIsLoggedAndTheOthersStillGetTheMessage) {
    Screen* before = MakeScreen(*engine, "before");
    auto* thrower = engine->scene().createObject("thrower")->addComponent<Thrower>();
    Screen* after = MakeScreen(*engine, "after");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(before));
    EventManagerCustom::StartListening<UItop>(kTop, {thrower, &Thrower::Fail});
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(after));

    // Created before the first message and kept for both, so the final count of 2 covers one
    // failure from each TriggerEvent.
    eg::LogCapture log;
    EXPECT_NO_THROW(EventManagerCustom::TriggerEvent<UItop>(kTop, Top("coin")));
    EXPECT_EQ(journal, (std::vector<std::string>{"before:coin", "after:coin"}));
    // The log line joins the text of the event key with the what() text of the exception.
    EXPECT_TRUE(log.contains("event \"RefreshMainUI\": a listener failed: label missing"));

    // The bus stays usable, and the failing listener stays on the list.
    journal.clear();
    EXPECT_NO_THROW(EventManagerCustom::TriggerEvent<UItop>(kTop, Top("gem")));
    EXPECT_EQ(journal, (std::vector<std::string>{"before:gem", "after:gem"}));
    EXPECT_EQ(log.count("a listener failed"), 2);
}

// The sender names the derived type UIEndwarArgs while the listener was added for UIMsgArgs, and
// the key accepts both. The first message arrives as the full derived object, so its 12 coins,
// printed by std::to_string with six decimals, can be read back.
TEST_F(Bus, APopupPayloadReachesListenersOfItsBaseType) {
    Screen* layer = MakeScreen(*engine, "layer");
    EventManagerCustom::StartListening<UIMsgArgs>(EventName::EVENT_MESSAGE_UI, {layer, &Screen::OnMsg});
    auto endwar = std::make_shared<UIEndwarArgs>();
    endwar->type = EnumType::MsgType::Endwar;
    endwar->getCoin = 12;
    EventManagerCustom::TriggerEvent<UIEndwarArgs>(EventName::EVENT_MESSAGE_UI, endwar);
    EventManagerCustom::TriggerEvent<UIMsgArgs>(EventName::EVENT_MESSAGE_UI, std::make_shared<UIMsgArgs>());
    EXPECT_EQ(journal, (std::vector<std::string>{"layer:msg endwar 12.000000", "layer:msg"}));
}

// UIHomeArgs does not fit a key that carries UItop. Both directions are tried, first adding a
// listener and then sending a payload; each is logged once and calls nobody.
TEST_F(Bus, AListenerOrPayloadOfAnotherTypeThanTheKeysIsRefused) {
    Screen* a = MakeScreen(*engine, "a");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));

    eg::LogCapture log;
    EventManagerCustom::StartListening<UIHomeArgs>(kTop, {a, &Screen::OnHome});
    EXPECT_EQ(log.count("is refused"), 1);
    EventManagerCustom::TriggerEvent<UIHomeArgs>(kTop, std::make_shared<UIHomeArgs>());
    EXPECT_EQ(log.count("is refused"), 2);
    EXPECT_TRUE(journal.empty());

    // The refused calls must leave the existing listener in place and working.
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("ok"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ok"}));
}

// The bus notices a dead owner when it delivers, logs it and takes the entry off the list. That is
// why two messages give only one "is dropped" line, while the listener behind it gets both.
TEST_F(Bus, AListenerWhoseOwnerWasDestroyedWithoutStoppingIsDroppedNotCalled) {
    Screen* gone = MakeScreen(*engine, "gone");
    Screen* kept = MakeScreen(*engine, "kept");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(gone));
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(kept));
    engine->scene().destroy(&gone->object());
    // Destruction is carried out at the end of the frame; without this the owner would still be
    // alive when the message is sent.
    engine->frame();

    eg::LogCapture log;
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("1"));
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("2"));
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:1", "kept:2"}));
    EXPECT_EQ(log.count("is dropped"), 1);
}

using BusLife = EngineFixture;

// A registration made while there is no bus is lost, not kept for the bus that wakes later. A
// listener therefore has to register after the bus exists.
TEST_F(BusLife, BeforeAnyBusHasWokenNothingIsStored) {
    journal.clear();
    Screen* a = MakeScreen(*engine, "a");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));
    // Read after StartListening, so it also shows that registering does not create a bus.
    EXPECT_EQ(EventManagerCustom::Instance(), nullptr);
    AddBus();
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("x"));
    EXPECT_TRUE(journal.empty());
}

// Two registrations have to be gone by the end: the one held by the destroyed bus and the one made
// while no bus existed. The call in between must also be harmless, with no instance to reach.
TEST_F(BusLife, AfterTheBusIsDestroyedNothingIsDeliveredAndTheNextBusStartsEmpty) {
    journal.clear();
    EventManagerCustom* bus = AddBus();
    Screen* a = MakeScreen(*engine, "a");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));
    engine->scene().destroy(&bus->object());
    engine->frame();
    EXPECT_EQ(EventManagerCustom::Instance(), nullptr);
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("between"));
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));

    AddBus();
    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("new scene"));
    EXPECT_TRUE(journal.empty());
}

// For the bus the first instance wins, unlike the plain Singleton base, where the last one to wake
// does. The listener added before the second bus appeared is still called afterwards.
TEST_F(BusLife, ASecondBusDestroysItsOwnObjectAndLeavesTheFirstTableAlone) {
    journal.clear();
    EventManagerCustom* first = AddBus("first");
    Screen* a = MakeScreen(*engine, "a");
    EventManagerCustom::StartListening<UItop>(kTop, OnTopOf(a));

    EventManagerCustom* second = AddBus("second");
    EXPECT_EQ(EventManagerCustom::Instance(), first);
    // The second object is only marked at this point; it leaves the scene during the next frame,
    // which the findObject check below confirms.
    EXPECT_TRUE(second->object().destroyRequested());
    engine->frame();
    EXPECT_EQ(engine->scene().findObject("second"), nullptr);

    EventManagerCustom::TriggerEvent<UItop>(kTop, Top("x"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:x"}));
}

// Listeners are looked up by the text of the key, so two constants with equal text would share one
// list. The constants are listed by hand, so a new one is covered only once it is added here.
TEST(EventNames, EveryKeyTextIsDistinct) {
    const std::vector<std::string> keys = {
        EventName::EVENT_MSG_TIPS,
        EventName::ACTION_EVENT,
        EventName::EVENT_CHANGESCENT_UI,
        EventName::EVENT_REFRESH_MAINUI,
        EventName::EVENT_REFRESH_GETCOIN,
        EventName::EVENT_REFRESH_LOADING,
        EventName::EVENT_LEFT_UPGRADE_UI,
        EventName::EVENT_RIGHT_UPGRADE_UI,
        EventName::EVENT_REFRESH_TASKSLIDE_UI,
        EventName::EVENT_OPEN_AD_UI,
        EventName::EVENT_CLOSE_Ad_UI,
        EventName::EVENT_REFRESH_CARD_UI,
        EventName::EVENT_REFRESH_SHOP_UI,
        EventName::EVENT_MESSAGE_UI,
        EventName::EVENT_MESSAGE_REFRESH_UI,
        EventName::EVENT_MESSAGE_CLOSE_UI,
        EventName::EVENT_REFESH_HOME,
        EventName::EVENT_REFESHSOLT_HOME,
        EventName::EVENT_REFESH_DUNGEONS,
        EventName::EVENT_OPEN_WAR_UI,
        EventName::EVENT_REFESH_WAR_UI,
        EventName::EVENT_REFESHFILl_WAR_UI,
        EventName::EVENT_REFESHENEMY_WAR_UI,
        EventName::EVENT_TUTORIAL_WAR_UI,
        EventName::EVENT_SHOWTIME_WAR_UI,
        EventName::EVENT_CLOSETIME_WAR_UI,
        EventName::EVENT_SKILLREFESH_WAR_UI,
        EventName::EVENT_TUTORIALSKILL_WAR_UI,
    };
    // Guards the list itself: adding or removing a key means changing this number too.
    EXPECT_EQ(keys.size(), 28u);
    // A set drops repeated texts, so it is smaller than the list as soon as two keys are equal.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

// ---- Singleton base ----

class Manager : public Singleton<Manager> {
  public:
    // Counts frames in which this instance was updated, which shows whether it is still running.
    int updates = 0;
    void onUpdate() override { ++updates; }
};

using SingletonBase = EngineFixture;

// The object count is compared around the call because an Instance() that built its own host
// object would show there. Once a manager is added it is found at once, without a frame.
TEST_F(SingletonBase, IsNullUntilOneWakesAndNeverCreatesOne) {
    const int objects = engine->scene().objectCount();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(engine->scene().objectCount(), objects);
    auto* manager = engine->scene().createObject("[Manager]")->addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), manager);
}

// A later instance takes over Instance() but does not destroy the earlier one. Three frames give
// three updates on each, so two managers of one type do their work side by side.
TEST_F(SingletonBase, TheLastWokenWinsAndTheFirstKeepsRunning) {
    auto* first = engine->scene().createObject("one")->addComponent<Manager>();
    auto* second = engine->scene().createObject("two")->addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), second);
    engine->runFrames(3);
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 3);
}

// Clearing must depend on which instance dies. When the first goes, the pointer already belongs to
// the second and has to stay; only the end of the second sets it to null.
TEST_F(SingletonBase, DestroyingTheInstanceClearsItButDestroyingAnOlderOneDoesNot) {
    auto* first = engine->scene().createObject("one")->addComponent<Manager>();
    auto* second = engine->scene().createObject("two")->addComponent<Manager>();
    engine->scene().destroy(&first->object());
    engine->frame();
    EXPECT_EQ(Manager::Instance(), second);

    // The request alone does not clear the pointer, so code running later in the same frame can
    // still use the manager.
    engine->scene().destroy(second);
    EXPECT_EQ(Manager::Instance(), second) << "still usable until the frame ends";
    engine->frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

// The static pointer outlives the engine, so it must read as null after the engine is torn down
// with the manager still in its scene. Nothing may use engine after driver is reset.
TEST_F(SingletonBase, ReadsAsNullOnceItsEngineIsGone) {
    engine->scene().createObject("[Manager]")->addComponent<Manager>();
    driver.reset();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
