// The real scene headless as a player drives it: buttons pressed by path through the real pointer
// routing, with the tabs opened by a base level granted through the save.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/data/GameSaver.h"
#include "e2e/cards_game_fixture.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"

namespace cardsui_test {

class PlayerRun : public cards_test::GameRun {
  protected:
    // The ad network's ready flag is static: a test that started the network leaves it set.
    void TearDown() override {
        cards_test::GameRun::TearDown();
        MiscData::isAdNetwork = false;
    }

    /// The object at "Root/child/...", or null.
    eg::Object* Find(const std::string& path) const {
        const auto slash = path.find('/');
        eg::Object* root = engine->scene().findObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    bool Shown(const std::string& path) const {
        eg::Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    /// A press and release at the object's centre, routed as a finger's; true when it clicked the
    /// object or the ancestor that routes for it.
    bool Press(const std::string& path) {
        eg::Object* o = Find(path);
        if (!o) {
            ADD_FAILURE() << path << " names nothing";
            return false;
        }
        const long long before = eg::ui::lastRelease().serial;
        if (!eg::ui::press(*o)) {
            ADD_FAILURE() << path << " cannot be pressed";
            return false;
        }
        for (int i = 0; i < 5 && eg::ui::lastRelease().serial == before; ++i) engine->frame();
        const eg::ui::ReleaseResult& r = eg::ui::lastRelease();
        for (const eg::Object* x = o; x; x = x->parent())
            if (r.clicked && r.target.raw() == x) return true;
        ADD_FAILURE() << path << " did not click (the press went to "
                      << (r.target ? r.target->path() : std::string("nothing")) << ")";
        return false;
    }
    /// Starts on a save at base level `level`, which opens that level's tabs at start-up.
    void StartAtBaseLevel(int level) {
        Start();
        forever().mylevel = level;
        GameSaver::Instance()->SaveLocal(true);
        Start();
        ASSERT_EQ(forever().mylevel, level);
    }
};

}  // namespace cardsui_test
