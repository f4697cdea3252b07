// The race encyclopedia: a list of the seven races and three places for races to come, of which
// the races met so far can be picked; the rest of the window shows the picked race's icon, name,
// description, race skill and its three soldier kinds.
#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "ui/popups/UIMsgBase.h"

namespace eg {
class Image;
}
class ScrollGeneBank;
class UiLocalization;

/// The race encyclopedia window's payload.
class UIGeneBankArgs : public UIMsgArgs {
  public:
    int num = 0;
};

class UIMsgGeneBank : public UIMsgBase {
  public:
    eg::Ref<ScrollGeneBank> scroll;
    /// The index of the race shown.
    int num = 0;
    eg::Ref<eg::Object> panel;
    eg::Ref<eg::Image> raceIcon;
    eg::Ref<UiLocalization> raceName;
    eg::Ref<UiLocalization> brief;
    /// The skill picture, with the labels "title" and "brief".
    eg::Ref<eg::Object> skll;
    /// The icon places "soldier1" to "soldier3" and the labels "s1_name" to "s3_name".
    eg::Ref<eg::Object> soldierControl;

    /// Entries in the list: the races, then the places for races to come.
    static constexpr int kEntries = 10;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    void Refresh(std::shared_ptr<UIMsgArgs> arg) override;

  private:
    void ShowRace();
};
