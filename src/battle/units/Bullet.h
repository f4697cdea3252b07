// An archer's shot: homes on its target and deals its damage when it is destroyed.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ArcherSoldier;
class Unit;

/// Every frame the shot flies toward its target's current position (or, once the target's object
/// is gone, toward `end`), raised by `amend`, and destroys itself within 0.2 of it. Its hit comes
/// from its destruction, whatever caused it: splash (while a battle runs) and the target's damage,
/// then the hit effect. Shots are not pooled.
class Bullet : public eg::Component {
  public:
    eg::Ref<Unit> target;
    /// The archer's sound name, used for the hit effect.
    std::string sfxname;
    /// Where the shot flies in the current frame.
    eg::Vec3 endPoint{};
    /// Fallback end point without a target.
    eg::Vec3 end{};
    /// World units per second of game time.
    float speed = 5;
    bool GroupAttack = false;
    float attack = 0;
    bool ismy = false;
    eg::Vec3 amend{0, 0.2f, 0};

    /// Arms the shot with the archer's damage, side, splash and sound as they are now.
    void Init(ArcherSoldier& my, Unit* target, eg::Vec3 vector, float speed);

    void onUpdate() override;
    void onDestroy() override;

  private:
    bool landed_ = false;
};
