// The test build's cheat panel: currencies, food, soldiers, chapter, base level and stage, the time
// scale, the language and test events, with keyboard shortcuts, and the debug console. It exists
// only when the scene's `isTest` switch is on.
#pragma once

#include <optional>
#include <string>

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

namespace eg {
class InputField;
}

class Debugger : public Singleton<Debugger> {
  public:
    /// The small button that opens the panel.
    eg::Ref<eg::Object> btn;
    /// The panel with the cheat buttons.
    eg::Ref<eg::Object> panel;
    /// Chapter.
    eg::Ref<eg::InputField> tl;
    /// Base level.
    eg::Ref<eg::InputField> level;
    /// Stage.
    eg::Ref<eg::InputField> stage;

    void Init();
    void Open();
    void Close();
    void GetGem();
    void GetCoin();
    void GetLevel();
    /// Food + 100 in any running battle, a dungeon's included.
    void Getfood();
    void Spped();
    /// Only during a battle, paying food as the player's buttons do.
    void Soldier1();
    void Soldier2();
    void Soldier3();
    /// The numbers are checked against the game's tables first: a text that is not a whole number
    /// or a value out of range is logged and changes nothing.
    void SetTl();
    void SetLevel();
    void SetmyLevel();
    /// Raises the base level, or the chapter at the top base level. Returns at once.
    void UPgrade();
    void SwitchLanguage();
    void AppAnalyticsDot();
    void DebugAppRating();
    void StartRecording();

  protected:
    void onUpdate() override;

  private:
    eg::Task<void> UPgradeAsync();
    void Soldier(int kind);
    /// Hides (or shows) every direct child of the UI root; the effects layer always stays.
    static void ShowInterface(bool on);
    /// The field's whole number within [min, max]; logged and empty otherwise.
    static std::optional<int> ReadNumber(const eg::Ref<eg::InputField>& field, const char* what, int min,
                                         int max);
    static void SaveAndReloadHome();
};
