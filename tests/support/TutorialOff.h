// For tests of other features on a fresh install: the player is treated as one who has finished
// the tutorial, so its intro and spotlight do not cover the screen under test.
#pragma once

#include "core/data/GameData.h"
#include "platform/scene/Object.h"
#include "progression/tutorial/Tutorial.h"

namespace eg::test {

/// Call once start-up has finished. Marks every tutorial step done and silences the tutorial
/// (its timers and the intro video stop with its object).
inline void LeaveTutorial() {
    auto& f = *GameData::tutorialDatas;
    f.isFrastOpen = f.isPoint1 = f.isPoint2 = f.isPoint3 = f.isPoint4 = f.isGoEvolution = f.isSoldier2 =
        f.isSkill = true;
    if (auto* t = Tutorial::Instance()) {
        t->Close();
        t->object().setActive(false);
    }
}

}  // namespace eg::test
