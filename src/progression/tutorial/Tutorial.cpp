/*
 * Leads a new player from control to control with an arrow and a spotlight. Inspect registers the
 * battle listeners and starts at most one step, chosen from the saved flags and the coins. A step
 * points through Point and moves on by a button press (PointClick) or by a change of screen
 * (PointUntilScreen); its handler calls Close and may start the next step. Saved flags keep
 * finished steps from returning in a later run, while pointSerial_ makes delayed checks of an
 * older step harmless.
 */
#include "progression/tutorial/Tutorial.h"

#include <algorithm>

#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/Formula.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/TimerTick.h"
#include "core/assets/GameAsset.h"
#include "core/data/Utility.h"
#include "core/data/UserProfileManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progression/cards/CardSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(Tutorial) {
    type.field("top", &Tutorial::top)
        .field("bottom", &Tutorial::bottom)
        .field("lose", &Tutorial::lose)
        .field("bubble", &Tutorial::bubble)
        .field("arrow", &Tutorial::arrow)
        .field("sikp", &Tutorial::sikp)
        .field("go_btn", &Tutorial::go_btn)
        .field("upgrades", &Tutorial::upgrades)
        .field("upgradesfood", &Tutorial::upgradesfood)
        .field("soldier2", &Tutorial::soldier2)
        .field("upgradesEvolution", &Tutorial::upgradesEvolution)
        .field("home_btn", &Tutorial::home_btn)
        .field("card", &Tutorial::card)
        .field("dungeon", &Tutorial::dungeon)
        .field("warSkill", &Tutorial::warSkill)
        .field("maskConterll", &Tutorial::maskConterll)
        .field("tutorialTool", &Tutorial::tutorialTool)
        .method("Skip", &Tutorial::Skip)
        .method("OpenLose", &Tutorial::OpenLose)
        .method("Onload", &Tutorial::Onload)
        .method("TutorialArrowUpgrade", &Tutorial::TutorialArrowUpgrade);
}

namespace {

// If the player does not skip the intro, Skip runs by itself after this time.
constexpr float kIntroSeconds = 7;
constexpr float kTransitionSeconds = 2;
constexpr float kBottomDelay = 4;
constexpr float kSkillDelay = 4.5f;
constexpr float kTabDelay = 1.5f;
// The arrow rests 250 above its target and dips by kBobDepth, so it moves between 250 and 200
// above it.
constexpr float kArrowRise = 250;
constexpr float kBobDepth = 50;
// One way of the bob; down and back up takes twice this, 1 s.
constexpr float kBobSeconds = 0.5f;
// A negative count also keeps Point from attaching the callback that hides the arrow, so the arrow
// stays until Close.
constexpr int kEndless = -1;
constexpr int kShortBob = 18;  // 18 half-periods: 9 s
constexpr int kGems = 100;

using Scenes = EnumType::ScenesType;
using Action = EnumType::ActionType;

// Starting and stopping each build a new listener from the same object and method, so removal
// relies on listeners being matched by those two and not by identity.
template <class T>
EventListener<T> On(Tutorial* self, void (Tutorial::*handler)(std::shared_ptr<T>)) {
    return EventListener<T>(self, handler);
}

// The handler's parameter type selects the event: ActionArgs handlers hear battle actions, and the
// ScenesDataArgs overloads below hear screen changes.
void Listen(Tutorial* self, void (Tutorial::*h)(std::shared_ptr<ActionArgs>)) {
    EventManagerCustom::StartListening<ActionArgs>(EventName::ACTION_EVENT, On(self, h));
}
void Unlisten(Tutorial* self, void (Tutorial::*h)(std::shared_ptr<ActionArgs>)) {
    EventManagerCustom::StopListening<ActionArgs>(EventName::ACTION_EVENT, On(self, h));
}
void Listen(Tutorial* self, void (Tutorial::*h)(std::shared_ptr<ScenesDataArgs>)) {
    EventManagerCustom::StartListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI, On(self, h));
}
void Unlisten(Tutorial* self, void (Tutorial::*h)(std::shared_ptr<ScenesDataArgs>)) {
    EventManagerCustom::StopListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI, On(self, h));
}

// The screen-change handlers that take a screen overload Point3 and Point4.
constexpr void (Tutorial::*kPoint3OnScene)(std::shared_ptr<ScenesDataArgs>) = &Tutorial::Point3;
constexpr void (Tutorial::*kPoint4OnScene)(std::shared_ptr<ScenesDataArgs>) = &Tutorial::Point4;

void SetActive(const eg::Ref<eg::Object>& o, bool on) {
    if (o) o->setActive(on);
}

float Coins() { return GameData::userForeverData->currentCoin; }
// A reference into the live data, so setting a flag through it is enough for the next save to
// include it.
TutorialDatas& Flags() { return *GameData::tutorialDatas; }

}  // namespace

// Puts the tutorial into its hidden state. Inspect switches the object on again, so it has to run
// after this or its step would be hidden.
void Tutorial::onStart() {
    object().setActive(false);
    for (auto* part : {&top, &bottom, &sikp, &lose, &bubble, &arrow}) SetActive(*part, false);
    if (tutorialTool) tutorialTool->object().setActive(false);
    if (maskConterll) maskConterll->StopMask();
}

// Handlers are bound to this object, so they must be gone before it is. The lists name every
// handler that Listen is given in this class, whether registered at the moment or not; a new
// step's handler has to be added here too.
void Tutorial::onDestroy() {
    RemoveHooks();
    for (auto h : {&Tutorial::TutrrialEvolution, &Tutorial::TutrrialSoldier2, &Tutorial::Skill})
        Unlisten(this, h);
    for (auto h : {&Tutorial::Soldier2End, &Tutorial::EvolutionEnd, &Tutorial::Point2End, kPoint3OnScene,
                   &Tutorial::Point3End, kPoint4OnScene, &Tutorial::Point4End})
        Unlisten(this, h);
    Singleton<Tutorial>::onDestroy();
}

void Tutorial::Save() {
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
}

// The step is a member function without arguments, which is why callers passing the overloaded
// Point3 or Point4 need a cast to pick one.
void Tutorial::After(float seconds, void (Tutorial::*step)()) {
    startRoutine(TimerTick::Start(seconds, [this, step] { (this->*step)(); }));
}

// ---------------------------------------------------------------------------------------------
// Pointing

void Tutorial::Point(const eg::Ref<eg::Object>& target, int loops, bool spotlight,
                     std::function<void()> onSkip) {
    // Taken even when the target turns out to be missing, so that a visibility check still waiting
    // for the previous step gives up.
    const int serial = ++pointSerial_;
    if (!target) {
        eg::Log::warning("Tutorial: a step's target is missing; the step is skipped");
        // What a skip means depends on the caller: PointClick runs its handler and so continues
        // the chain, while PointUntilScreen stops listening and the chain ends.
        if (onSkip) onSkip();
        return;
    }
    pointed_ = target;
    if (eg::Object* a = arrow.get()) {
        a->setActive(true);
        // A bob left over from the previous step would otherwise keep pulling the arrow back to
        // the old target's height.
        eg::tween::kill(a);
        // The rise and the bob are in the canvas's units, like the arrow's own size, so the arrow
        // stands as far above its target on every window.
        eg::Vec3 p = target->position();
        // The target's position is in world space, while the arrow is placed relative to its
        // parent, so it is brought into the parent's frame first.
        if (const eg::Object* frame = a->parent()) p = frame->worldMatrix().inverse().transformPoint(p);
        a->setLocalPosition({p.x, p.y + kArrowRise, p.z});
        // For a target at y 100 the arrow starts at 350 and swings to 300 and back. With 18 loops
        // it ends on an even half-period, at 350, after 9 s.
        auto bob = eg::tween::localMoveY(a, p.y + kArrowRise - kBobDepth, kBobSeconds)
                       .setEase(eg::Ease::InOutSine)
                       .setLoops(loops, eg::LoopType::Yoyo);
        // A limited bob hides the arrow by itself when it ends. It leaves the spotlight alone,
        // which remains until Close.
        if (loops > 0) {
            eg::Ref<eg::Object> arrowRef = arrow;
            bob.onComplete([arrowRef] {
                if (!arrowRef) return;
                eg::tween::kill(arrowRef.get());
                arrowRef->setActive(false);
            });
        }
    }
    if (spotlight && maskConterll) maskConterll->SetTarget(target.get());
    // Screens switch a frame after their message, so a target on the screen being opened becomes
    // visible only then.
    startRoutine(CheckVisible(target, serial, spotlight, std::move(onSkip)));
}

// The target and the callback are taken by value because the coroutine goes on after Point has
// returned and its arguments are gone.
eg::Routine Tutorial::CheckVisible(eg::Ref<eg::Object> target, int serial, bool spotlight,
                                   std::function<void()> onSkip) {
    co_await eg::NextFrame{};
    co_await eg::NextFrame{};
    if (serial != pointSerial_) co_return;  // the step has moved on
    // The target may have been destroyed during the two frames, so its path is read only if it
    // still exists.
    const std::string name = target ? target->path() : std::string("(destroyed)");
    if (!target || !target->activeInHierarchy()) {
        eg::Log::warning("Tutorial: the target " + name + " is not visible; the step is skipped");
    } else {
        // Under the spotlight the target is the only control a player can reach: one that cannot
        // be pressed (a cost the coins do not cover, a locked tab whose button is off) would leave
        // the player with nothing to press.
        const auto* button = spotlight ? target->getComponent<eg::Button>() : nullptr;
        // Returning here means the step stands. Without a spotlight, or on a target that has no
        // button, being visible is enough; otherwise the button must be both enabled and
        // interactable.
        if (!button || (button->enabled() && button->isInteractable())) co_return;
        eg::Log::warning("Tutorial: the target " + name + " cannot be pressed; the step is skipped");
    }
    // Close comes before the callback, because the callback may already point at the next control
    // and a later Close would hide that new arrow.
    Close();
    if (onSkip) onSkip();
}

// A press and a skip both go through the same hook, so the handler runs once whichever comes
// first. hooks_ owns the hook while the button and the pending check hold weak pointers, so after
// RemoveHooks a late call finds nothing and does nothing.
void Tutorial::PointClick(const eg::Ref<eg::Object>& target, int loops, void (Tutorial::*handler)()) {
    auto hook = std::make_shared<Hook>();
    hook->handler = handler;
    std::weak_ptr<Hook> weak = hook;
    auto fire = [this, weak] {
        if (auto h = weak.lock()) Fire(h);
    };
    if (target)
        if (auto* button = target->getComponent<eg::Button>()) {
            hook->button =
                eg::Ref<eg::Button>(std::static_pointer_cast<eg::Button>(button->shared_from_this()));
            // The id is kept so that this one callback can be taken off again without touching the
            // button's other listeners.
            hook->id = button->onClick.add(fire);
        }
    // Added before Point, which calls fire at once when the target is missing. Added afterwards, a
    // hook already used up would stay in the list.
    hooks_.push_back(hook);
    Point(target, loops, true, fire);
}

void Tutorial::Fire(const std::shared_ptr<Hook>& hook) {
    // The press and the delayed skip can both arrive for one step; the second ends here.
    if (hook->done) return;
    hook->done = true;
    auto keep = hook;  // the list below may hold the last reference
    if (keep->button && keep->id >= 0) keep->button->onClick.remove(keep->id);
    // The hook leaves the list before its handler runs, since the handler usually calls PointClick
    // and changes the same list.
    std::erase(hooks_, keep);
    (this->*keep->handler)();
}

void Tutorial::PointUntilScreen(const eg::Ref<eg::Object>& target, int loops, ScreenHandler handler) {
    // Listening starts before Point because a missing target calls the skip callback immediately.
    // In the other order the removal would come first and the listener of a skipped step would
    // remain.
    Listen(this, handler);
    Point(target, loops, true, [this, handler] { Unlisten(this, handler); });
}

// True for the first change to a screen other than home, and the handler is then unregistered. On
// false the caller returns and stays registered for the next change. The screen need not be the
// one pointed at.
bool Tutorial::LeftHome(const std::shared_ptr<ScenesDataArgs>& e, ScreenHandler handler) {
    // A change to the home screen is not the visit the step waits for.
    if (!e || e->type == Scenes::Home) return false;
    Unlisten(this, handler);
    return true;
}

void Tutorial::RemoveHooks() {
    for (auto& h : hooks_)
        if (h->button && h->id >= 0) h->button->onClick.remove(h->id);
    // Dropping the owners also disarms skip callbacks still held by waiting checks, because their
    // weak pointers no longer lock.
    hooks_.clear();
}

// Raising the serial cancels a visibility check that is still waiting. Hooks and screen listeners
// are not touched here; Fire, LeftHome and the skip callbacks remove those.
void Tutorial::Close() {
    ++pointSerial_;
    pointed_ = {};
    if (eg::Object* a = arrow.get()) {
        eg::tween::kill(a);
        a->setActive(false);
    }
    if (maskConterll) maskConterll->StopMask();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Tutorial::Inspect() {
    // A second call would register the battle listeners again and could start another step over
    // the current one.
    if (inspected_) return;
    inspected_ = true;
    object().setActive(true);
    TutorialDatas& f = Flags();
    // Registered whatever step is chosen below, so a later battle can still start these tours in
    // the same run.
    if (!f.isGoEvolution) Listen(this, &Tutorial::TutrrialEvolution);
    if (!f.isSoldier2) Listen(this, &Tutorial::TutrrialSoldier2);
    if (!f.isSkill) Listen(this, &Tutorial::Skill);

    const auto& save = *GameData::userForeverData;
    // The first matching branch wins, so the order is a priority. With the intro seen, isPoint1
    // and isSoldier2 unset and 60 coins, the test for fewer than 10 coins fails and the
    // second-soldier tour starts.
    if (!f.isFrastOpen) {
        OpenTutroaialWar();
    } else if (!f.isPoint1 && Coins() < 10) {
        TutrrialOpenWar();
    } else if (!f.isSoldier2 && Coins() > 50) {
        // Shown once per run: the battle-end trigger would show the same tour again.
        Unlisten(this, &Tutorial::TutrrialSoldier2);
        TutorialSoldier2();
    } else if (!f.isGoEvolution && Coins() > Formula::GetUpgraedCoin(1, 4)) {
        // Evolution removes its own battle listener, so nothing has to be unregistered here.
        Evolution();
    } else if (!f.isPoint3 && save.isUnlockCard) {
        // The overload without arguments points at once; the one taking a screen event waits
        // kTabDelay first.
        Point3();
    } else if (!f.isPoint4 && save.isUnlockDungeons) {
        Point4();
    }
}

// ---------------------------------------------------------------------------------------------
// The intro and the first battle

void Tutorial::OpenTutroaialWar() {
    // Stored before the animation plays, so quitting during the intro does not bring it back on
    // the next start.
    Flags().isFrastOpen = true;
    Save();
    if (tutorialTool) tutorialTool->StartAnimation();
    After(kIntroSeconds, &Tutorial::Skip);
}

void Tutorial::Skip() {
    // The skip control and the intro's timer both lead here, and the transition must run once.
    if (skipped_) return;
    skipped_ = true;
    SkipAsync();
}

void Tutorial::OpenTransition() {
    // The transition may finish after this object is gone, so the callback holds a reference it
    // can test.
    eg::Ref<Tutorial> self(std::static_pointer_cast<Tutorial>(shared_from_this()));
    auto next = [self] {
        if (self) self->TutrrialOpenWar();
    };
    // The icons go from the player's race to that of chapter 1. Without a message manager there is
    // no transition, and the next step starts immediately.
    if (auto* msg = MsgManager::Instance())
        msg->Loading(kTransitionSeconds, GameAsset::LoadRaceIconByName(myrace),
                     GameAsset::LoadRaceIconByName(Utility::GetRace(1, true)), next);
    else
        next();
}

eg::Task<void> Tutorial::SkipAsync() {
    eg::Ref<Tutorial> self(std::static_pointer_cast<Tutorial>(shared_from_this()));
    // Started before the map is opened, so the transition and the loading run side by side.
    OpenTransition();
    SetActive(sikp, false);
    if (auto* ui = UI::Instance()) ui->CloseTutorial();
    if (auto* home = HomeManger::Instance()) co_await home->InitOpenMap();
    // Opening the map can take long enough for the scene to change, and the members below may not
    // be touched after that.
    if (!self) co_return;
    // The intro's object has no further use once the map is open; onStart and OpenTutroaialWar are
    // the other users, and both have run or been passed by.
    if (tutorialTool) scene().destroy(&tutorialTool->object());
}

void Tutorial::TutrrialOpenWar() { PointClick(go_btn, kEndless, &Tutorial::CloseTutotialOpenWar); }

// Pressing the battle button completes isPoint1, which is saved at once; the markers at the bottom
// follow 4 s later.
void Tutorial::CloseTutotialOpenWar() {
    Close();
    After(kBottomDelay, &Tutorial::BottomShow);
    Flags().isPoint1 = true;
    Save();
}

void Tutorial::BottomShow() {
    eg::Object* holder = bottom.get();
    if (!holder) return;
    holder->setActive(true);
    eg::Ref<eg::Object> holderRef = bottom;
    for (int i = 0; i < holder->childCount(); ++i) {
        eg::Object* marker = holder->child(i);
        // The marker itself stays in place and its first child is animated, so a marker without
        // children is passed over.
        if (!marker || marker->childCount() == 0) continue;
        eg::Object* m = marker->child(0);
        eg::tween::moveY(m, m->position().y - kBobDepth, kBobSeconds)
            .setEase(eg::Ease::InOutSine)
            .setLoops(kShortBob, eg::LoopType::Yoyo);
        // Squash: wide and flat, then back, three times; the whole played three times. Depth keeps
        // its scale of 1 so that the marker's matrix stays invertible.
        const eg::Vec3 flat{1.2f, 0.8f, 1}, round{1, 1, 1};
        auto squash = [m, flat, round](eg::Sequence& s, float wait) {
            s.appendInterval(wait)
                .append(eg::tween::scale(m, flat, 0.25f).setEase(eg::Ease::OutSine))
                .append(eg::tween::scale(m, round, 0.25f).setEase(eg::Ease::InSine));
        };
        // One pass lasts 0.9 + 1.0 + 1.0 = 2.9 s and three take 8.7 s. The holder is therefore
        // hidden shortly before the bob's 9 s are over.
        eg::Sequence s = eg::tween::sequence();
        squash(s, 0.4f);
        squash(s, 0.5f);
        squash(s, 0.5f);
        s.setLoops(3).setTarget(m).onComplete([holderRef] { SetActive(holderRef, false); });
    }
}

// ---------------------------------------------------------------------------------------------
// The second soldier and the upgrade screen

void Tutorial::TutrrialSoldier2(std::shared_ptr<ActionArgs> e) {
    // Exactly 50 coins are not enough. The listener stays registered on this return, so the end of
    // a later battle tries again.
    if (!e || e->actionType != Action::EndWar || !(Coins() > 50)) return;
    // The unlock precedes the pointing because CheckVisible skips a target whose button cannot be
    // pressed.
    if (auto* upgrade = UpgradeSystem::Instance()) upgrade->Unlock();
    Save();
    Close();
    Unlisten(this, &Tutorial::TutrrialSoldier2);
    TutorialSoldier2();
}

// Begins a chain: the upgrades tab, soldier2, upgradesfood, home_btn and finally go_btn, with each
// handler pointing at the next control.
void Tutorial::TutorialSoldier2() { PointUntilScreen(upgrades, kEndless, &Tutorial::Soldier2End); }

void Tutorial::Soldier2End(std::shared_ptr<ScenesDataArgs> e) {
    if (!LeftHome(e, &Tutorial::Soldier2End)) return;
    Save();
    Close();
    PointClick(soldier2, kEndless, &Tutorial::CloseSoldier2);
}

// Also entered from Point2End, which joins the chain at the food upgrade without the soldier step.
void Tutorial::CloseSoldier2() {
    Close();
    // If the food upgrade cannot be pressed, the skip runs ClosePoint2End just as a press would,
    // and the tour goes on to the home button.
    PointClick(upgradesfood, kEndless, &Tutorial::ClosePoint2End);
}

void Tutorial::ClosePoint2End() {
    Close();
    PointClick(home_btn, kEndless, &Tutorial::GoHome);
}

void Tutorial::GoHome() {
    Close();
    PointClick(go_btn, kEndless, &Tutorial::Closebtn);
}

void Tutorial::Closebtn() { Close(); }

// A shorter tour that sets isPoint2 when a screen other than home opens and then continues from
// CloseSoldier2.
void Tutorial::TutorialArrowUpgrade() { PointUntilScreen(upgrades, kEndless, &Tutorial::Point2End); }

void Tutorial::Point2End(std::shared_ptr<ScenesDataArgs> e) {
    if (!LeftHome(e, &Tutorial::Point2End)) return;
    Flags().isPoint2 = true;
    Save();
    Close();
    CloseSoldier2();
}

// ---------------------------------------------------------------------------------------------
// The base level

void Tutorial::TutrrialEvolution(std::shared_ptr<ActionArgs> e) {
    // Uses the same coin threshold as Inspect. Until it is exceeded the listener remains and later
    // battle ends are checked again.
    if (!e || e->actionType != Action::EndWar || !(Coins() > Formula::GetUpgraedCoin(1, 4))) return;
    Evolution();
}

void Tutorial::Evolution() {
    // Both the start-up choice and the end of a battle lead here; removing the listener keeps the
    // next battle from starting the step a second time.
    Unlisten(this, &Tutorial::TutrrialEvolution);
    PointUntilScreen(upgrades, kEndless, &Tutorial::EvolutionEnd);
}

void Tutorial::EvolutionEnd(std::shared_ptr<ScenesDataArgs> e) {
    if (!LeftHome(e, &Tutorial::EvolutionEnd)) return;
    // The step counts as done once the screen has opened, even if the base-level button is not
    // pressed afterwards.
    Flags().isGoEvolution = true;
    if (auto* upgrade = UpgradeSystem::Instance()) upgrade->Refresh();
    Save();
    Close();
    // The negative count keeps Point from hiding the arrow on completion, so it is removed by the
    // press or by a skip.
    PointClick(upgradesEvolution, -kShortBob, &Tutorial::CloseEvolution);
}

void Tutorial::CloseEvolution() { Close(); }

// ---------------------------------------------------------------------------------------------
// The race skill

void Tutorial::Skill(std::shared_ptr<ActionArgs> e) {
    const auto& save = *GameData::userForeverData;
    // Waits for the start of a battle in chapter 1, stage 2. Another battle returns here with the
    // listener kept.
    if (!e || e->actionType != Action::StartWar || save.timeline != 1 || save.currentLevel != 2) return;
    Unlisten(this, &Tutorial::Skill);
    if (auto* war = WarManager::Instance()) war->TutorialSkill();
    Flags().isSkill = true;
    Save();
    After(kSkillDelay, &Tutorial::SkillPoint);
}

// A hint without a spotlight or a hook: the arrow leaves after 9 s, and a skip has nothing to
// undo.
void Tutorial::SkillPoint() { Point(warSkill, kShortBob, false, nullptr); }

// ---------------------------------------------------------------------------------------------
// The card and dungeon tabs

void Tutorial::StartPoint3() { Listen(this, kPoint3OnScene); }

// The first screen change of whatever kind sets off the delay, and the listener is removed so that
// further changes do not start it again.
void Tutorial::Point3(std::shared_ptr<ScenesDataArgs> /*e*/) {
    Unlisten(this, kPoint3OnScene);
    After(kTabDelay, static_cast<void (Tutorial::*)()>(&Tutorial::Point3));
}

void Tutorial::Point3() {
    // Two card steps can be under way in one run (the start-up's and an unlock's): the reward is
    // offered once.
    if (Flags().isPoint3) return;
    // The arrow goes after 9 s, but the spotlight and the listener wait for the screen change.
    PointUntilScreen(card, kShortBob, &Tutorial::Point3End);
}

void Tutorial::Point3End(std::shared_ptr<ScenesDataArgs> e) {
    if (!LeftHome(e, &Tutorial::Point3End)) return;
    // Runs before the flag is tested, so a second card step whose reward has already been given
    // still clears its arrow and spotlight.
    Close();
    if (Flags().isPoint3) return;
    // The flag first, so that the wallet's save carries it with the gems.
    Flags().isPoint3 = true;
    // Without a wallet no gems are paid, but the flag must still reach the file, hence the
    // separate save.
    if (auto* wallet = UserProfileManager::Instance())
        wallet->AddGem(kGems, false);
    else
        Save();
    if (auto* cards = CardSystem::Instance()) cards->RefreshUI();
}

void Tutorial::StartPoint4() { Listen(this, kPoint4OnScene); }

void Tutorial::Point4(std::shared_ptr<ScenesDataArgs> /*e*/) {
    Unlisten(this, kPoint4OnScene);
    After(kTabDelay, static_cast<void (Tutorial::*)()>(&Tutorial::Point4));
}

// Works like the card step but pays no reward, so there is no test for a second run.
void Tutorial::Point4() { PointUntilScreen(dungeon, kShortBob, &Tutorial::Point4End); }

void Tutorial::Point4End(std::shared_ptr<ScenesDataArgs> e) {
    if (!LeftHome(e, &Tutorial::Point4End)) return;
    Flags().isPoint4 = true;
    Save();
    Close();
}

// ---------------------------------------------------------------------------------------------
// The lose panel

void Tutorial::OpenLose() {
    Save();
    SetActive(lose, true);
}

void Tutorial::Onload() { OnloadAsync(); }

eg::Task<void> Tutorial::OnloadAsync() {
    // Keeps a testable reference across the wait for the map, as in SkipAsync.
    eg::Ref<Tutorial> self(std::static_pointer_cast<Tutorial>(shared_from_this()));
    SetActive(lose, false);
    if (auto* home = HomeManger::Instance()) co_await home->InitOpenMap();
    if (!self) co_return;
    // Here the transition follows the opened map instead of running beside it. It ends in
    // TutrrialOpenWar, so the player is pointed at the battle button again.
    OpenTransition();
}
