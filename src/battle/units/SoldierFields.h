// The template fields every soldier kind shares, registered once per kind.
#pragma once

#include "battle/units/SoldierBase.h"
#include "platform/scene/Registry.h"

/// Adds the `SoldierBase` fields that templates set to the registration of kind `T`.
template <class T>
void DescribeSoldierFields(eg::TypeBuilder<T>& type) {
    type.template field<float>("attackInterval", &SoldierBase::attackInterval)
        .template field<float>("attackDistance", &SoldierBase::attackDistance)
        .template field<bool>("isBounce", &SoldierBase::isBounce)
        .template field<bool>("isCutout", &SoldierBase::isCutout)
        .template field<EnumType::SFXName>("Sfx", &SoldierBase::Sfx);
}
