// The battle HUD: food, soldier buttons with their costs, coins or enemies, the race skill, the food
// ad and the speed button. It holds no battle state; the battle's messages tell it what to show.
#pragma once

#include <memory>
#include <string>

#include "core/framework/UIWarArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Text;
}

class UIWar : public eg::Component {
  public:
    /// The food production bar (a slider).
    eg::Ref<eg::Object> fill;
    /// Soldier slots: "btn", "icon/num", "mrank".
    eg::Ref<eg::Object> soldier1, soldier2, soldier3;
    /// The food-ad button; "reward/text" shows the food it gives.
    eg::Ref<eg::Object> ad;
    /// Coin counter of a normal battle ("text"); the fly target "ready_coin".
    eg::Ref<eg::Object> coinget;
    /// Enemy counter of a dungeon battle ("text").
    eg::Ref<eg::Object> enemyTile;
    /// The skill slot: "btn", "btn/image", "btn/fill", "btn/ad".
    eg::Ref<eg::Object> skill;
    eg::Ref<eg::Text> foodnum;
    /// The end-rush indicator.
    eg::Ref<eg::Object> showtime;
    int mylevel = 0;
    std::string myRese;

    /// Registers the HUD's listeners; called once by the screens container.
    void Init();

    void OpenUI(std::shared_ptr<UIWarArgs> e);
    void RefeshUI(std::shared_ptr<UIWarArgs> e);
    void Refeshfill(std::shared_ptr<UIWarArgs> e);
    void RefreshGetCoin(std::shared_ptr<UIWarArgs> e);
    void RefreshEnemy(std::shared_ptr<UIWarArgs> e);
    void Tutorial(std::shared_ptr<UIWarArgs> e);
    void ShowTime(std::shared_ptr<UIWarArgs> e);
    void CloswTime(std::shared_ptr<UIWarArgs> e);
    void RefreshSkill(std::shared_ptr<UIWarArgs> e);
    void TutorialSkill(std::shared_ptr<UIWarArgs> e);

    /// Buttons bound in the template.
    void Ad();
    void Spped();
    void Skill();

    /// Makes slot `index` (1 to 3) pressable or not; a slot that becomes pressable pulses once.
    void ChoiceJudgment(int index, bool available);

  protected:
    void onDestroy() override;

  private:
    eg::Object* Slot(int index) const;
    void SetUpSlot(int index, const std::string& race, int kind, int level, int badge, bool dungeon);
    void ClearSlot(int index);
    void Availability(int food, bool isDungeons);
    void SetSkillReady();
    template <class Fn>
    void Listen(const char* key, Fn fn, bool start);
};
