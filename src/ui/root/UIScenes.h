// The screens container: its direct children are the six full screens and nothing else.
#pragma once

#include "core/framework/EnumType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIDungeons;
class UIUpgrades;
class UIHome;
class UICard;
class UIShop;
class UIWar;

class UIScenes : public eg::Component {
  public:
    eg::Ref<UIDungeons> uIDungeons;
    eg::Ref<UIUpgrades> uIUpgrades;
    eg::Ref<UIHome> uiHome;
    eg::Ref<UICard> uICard;
    eg::Ref<UIShop> uIShop;
    eg::Ref<UIWar> uiWar;

    /// Each screen registers its listeners: upgrades, home, shop, card, battle, dungeons.
    void Init();
    /// Deactivates every direct child, then activates the screen of `type`.
    void Show(EnumType::ScenesType type);
    /// The screen object of `type`, or null.
    eg::Object* Screen(EnumType::ScenesType type) const;
};
