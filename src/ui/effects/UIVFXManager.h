// Effects of the screen-space interface: currency icons flying into their counter, short bursts
// over upgraded items, and the home screen's reminder hint. Effect objects come from pools and sit
// under this object, inside its canvas, so their positions are screen pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

class UIVFXManager : public Singleton<UIVFXManager> {
  public:
    /// The reminder hint of the home screen.
    eg::Ref<eg::Object> reminder;

    /// Flies min(num, 15) icons "icon_<iconName>" from the point into the target counter (see
    /// GetPoint), icon i starting i x 0.05 s of real time after the call. `callback` runs once,
    /// when the first icon lands; each landing plays "drop_<iconName>". Nothing at all for num < 1.
    /// A world-space point is converted to the screen first. Returns at once.
    void PlayCollectCurrencyFX(const std::string& iconName, const std::string& targetName,
                               eg::Vec2 spawmPoint, int num, int animID, bool isWorldSpace,
                               std::function<void()> callback);
    /// A burst at the object's position, returned after 0.5 s.
    void Upgrade(eg::Object* trans);
    void UpgradeVFX(eg::Vec3 pot);
    void PlaySpendCoinVFX(float x, float y, float z);
    /// Confetti under the manager; never returned.
    void PlayOpenVFx();
    /// One icon from `origin` to `targetPos` in `flyTime` after `delay`; then `callback`.
    void PlayFlyerToTargetFX(const std::string& spriteName, eg::Vec3 origin, eg::Vec3 targetPos,
                             float flyTime, float delay, std::function<void()> callback);
    /// Returns `go` to the pool `name` after `duration` seconds of game time.
    void Kill(const std::string& name, eg::Object* go, float duration);
    void ShowReminder();

    /// The world position of a fly target: "gem", "coin", "ready_coin", "key"; (1, 1, 1) otherwise.
    eg::Vec3 GetPoint(const std::string& name) const;
    /// Starts the hop of icon `t` and gives where it ends.
    eg::Vec3 GetSpawmOffsetPos(int animID, eg::Object* t);

  private:
    eg::Task<void> FlyIcon(int i, std::string iconName, std::string targetName, eg::Vec2 spawmPoint,
                           int animID, bool isWorldSpace, std::function<void()> callback);
    eg::Task<void> FlyOne(std::string spriteName, eg::Vec3 origin, eg::Vec3 targetPos, float flyTime,
                          float delay, std::function<void()> callback);
    eg::Object* Take(const std::string& pool, const std::string& templateName);
    void Burst(const std::string& pool, const std::string& templateName, eg::Vec3 at);
};
