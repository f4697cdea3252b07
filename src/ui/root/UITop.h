// The top bar: coin and gem counters, the screen's title, settings, ad-coin and the task slide.
#pragma once

#include <memory>
#include <string>

#include "core/framework/EnumType.h"
#include "core/framework/UItop.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UITask;

class UITop : public eg::Component {
  public:
    /// Counters; each has a child "text" with a label.
    eg::Ref<eg::Object> coin, gem;
    /// The title label (with a localized-label component).
    eg::Ref<eg::Object> selestName;
    eg::Ref<eg::Object> user, t;
    eg::Ref<eg::Object> setting;
    eg::Ref<eg::Object> task;
    eg::Ref<UITask> uiTask;
    /// The ad-coin button; its child "ad_coin" is a badge.
    eg::Ref<eg::Object> adGetCoin;

    /// Listens to "RefreshMainUI", then starts the task slide.
    void Init();
    /// Shows the items and the title of the screen `type`: the home screen and a battle on the
    /// home map show the chosen stage, a dungeon battle the dungeon title.
    void Select(EnumType::ScenesType type);
    /// "coin", "gem" or "title"; any other name changes nothing.
    void UpdataCurrency(std::shared_ptr<UItop> e);
    void OpenSetting();
    void AdGetCoin();
    void ShowAdGetCoin();
    void Tutorial();

  protected:
    void onDestroy() override;

  private:
    void ShowTitle(const char* key, const std::string& add = "");
    void ShowHomeTitle();
};
