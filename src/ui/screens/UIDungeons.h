// The dungeon screen: the keys held and the entry buttons of the two dungeons.
#pragma once

#include <memory>

#include "core/framework/UIDungeonsArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIDungeons : public eg::Component {
  public:
    /// The parent of the dungeon entries; children named with "unlock" are not entries.
    eg::Ref<eg::Object> controller;
    /// The key display ("text"): where the key fly effect lands.
    eg::Ref<eg::Object> key;

    /// Listens to "RefreshDungeons"; called once by the screens container.
    void Init();
    /// The keys held, and on every entry the key icon while a key is held, the ad badge otherwise,
    /// the gems a win pays ("reward/text") and the highest open level ("level/text").
    void Refresh(std::shared_ptr<UIDungeonsArgs> e);

    /// Buttons bound in the template.
    void OpenDungeons1();
    void OpenDungeons2();

  protected:
    void onDestroy() override;

  private:
    bool listening = false;
};
