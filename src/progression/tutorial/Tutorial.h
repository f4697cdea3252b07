// Guides a new player through the first minutes and each feature as it opens: the intro, the first
// battle, the second soldier and the upgrades, the base level, the race skill, the card and dungeon
// tabs. Each finished step is kept in the saved tutorial flags and never shown again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/ActionArgs.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/Singleton.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "progression/tutorial/HollowOutMask.h"
#include "progression/tutorial/TutorialTool.h"

namespace eg {
class Button;
class Object;
}  // namespace eg

class Tutorial : public Singleton<Tutorial> {
  public:
    /// Parts of the overlay: `bottom` holds the battle's hint markers, `lose` a panel, `sikp` the
    /// intro's skip control (never shown).
    eg::Ref<eg::Object> top, bottom, lose, bubble, arrow, sikp;
    /// The controls the steps point at.
    eg::Ref<eg::Object> go_btn, upgrades, upgradesfood, soldier2, upgradesEvolution, home_btn, card, dungeon,
        warSkill;
    eg::Ref<HollowOutMask> maskConterll;
    eg::Ref<TutorialTool> tutorialTool;

    /// The race whose icon the intro's transition starts from.
    static inline const std::string myrace = "human";

    /// Once per start-up, when the loading screen closes: subscribes the battle-driven steps and
    /// shows the first step whose condition holds.
    void Inspect();
    /// Cards have unlocked: the arrow on the card tab after the next screen change.
    void StartPoint3();
    /// Dungeons have unlocked: likewise for the dungeon tab.
    void StartPoint4();
    /// Leaves the intro; only its first call (video end or the 7-s timer) does anything.
    void Skip();
    /// Entry points for controls of the overlay.
    void OpenLose();
    void Onload();
    void TutorialArrowUpgrade();
    /// Hides the arrow and the spotlight.
    void Close();

    // Steps, each as it is triggered.
    void OpenTutroaialWar();
    void TutrrialOpenWar();
    void BottomShow();
    void TutorialSoldier2();
    void Evolution();
    void Point3();
    void Point4();

    // Bus handlers.
    void TutrrialEvolution(std::shared_ptr<ActionArgs> e);
    void TutrrialSoldier2(std::shared_ptr<ActionArgs> e);
    void Skill(std::shared_ptr<ActionArgs> e);
    void Soldier2End(std::shared_ptr<ScenesDataArgs> e);
    void EvolutionEnd(std::shared_ptr<ScenesDataArgs> e);
    void Point2End(std::shared_ptr<ScenesDataArgs> e);
    void Point3(std::shared_ptr<ScenesDataArgs> e);
    void Point3End(std::shared_ptr<ScenesDataArgs> e);
    void Point4(std::shared_ptr<ScenesDataArgs> e);
    void Point4End(std::shared_ptr<ScenesDataArgs> e);

    /// The object the arrow points at now, or null.
    eg::Object* pointedAt() const { return pointed_.get(); }

  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    struct Hook {
        eg::Ref<eg::Button> button;
        eg::Signal::Id id = -1;
        bool done = false;
        void (Tutorial::*handler)() = nullptr;
    };

    bool inspected_ = false;
    bool skipped_ = false;
    eg::Ref<eg::Object> pointed_;
    int pointSerial_ = 0;
    std::vector<std::shared_ptr<Hook>> hooks_;

    /// Shows the arrow (and the spotlight) on the target. A target that is missing, or not visible
    /// once the screen change under way has taken effect, or a spotlit button that cannot be pressed
    /// then, is skipped with a warning: the arrow and spotlight go and `onSkip` runs.
    void Point(const eg::Ref<eg::Object>& target, int loops, bool spotlight, std::function<void()> onSkip);
    /// Points with a click hook: on a click of the target (its own action still runs) the hook runs
    /// once; a skipped target runs it too, so the tour moves on.
    void PointClick(const eg::Ref<eg::Object>& target, int loops, void (Tutorial::*handler)());
    eg::Routine CheckVisible(eg::Ref<eg::Object> target, int serial, bool spotlight,
                             std::function<void()> onSkip);
    void After(float seconds, void (Tutorial::*step)());
    using ScreenHandler = void (Tutorial::*)(std::shared_ptr<ScenesDataArgs>);
    /// Points with the spotlight and waits for a change to a screen other than home (`handler`).
    void PointUntilScreen(const eg::Ref<eg::Object>& target, int loops, ScreenHandler handler);
    /// Whether `e` is a change to a non-home screen; then `handler` stops listening.
    bool LeftHome(const std::shared_ptr<ScenesDataArgs>& e, ScreenHandler handler);
    void Fire(const std::shared_ptr<Hook>& hook);
    void RemoveHooks();
    void Save();
    eg::Task<void> SkipAsync();
    eg::Task<void> OnloadAsync();
    void OpenTransition();

    // Click hooks.
    void CloseTutotialOpenWar();
    void CloseSoldier2();
    void ClosePoint2End();
    void GoHome();
    void Closebtn();
    void CloseEvolution();
    void SkillPoint();
};
