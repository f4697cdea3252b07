// An unused enemy helper kept on some templates: it only remembers where its unit started.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class MoveVelocity;
class Unit;

/// On its first frame caches its object's mover and unit and its start position; nothing else.
class enemyAI : public eg::Component {
  public:
    MoveVelocity* moveVelocity = nullptr;
    Unit* unit = nullptr;
    eg::Vec3 Spawng{};
    float speed = 0;
    eg::Vec3 Vector{};

    void onStart() override;
};
