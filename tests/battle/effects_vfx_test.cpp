// Battle effects: taken from pools, returned after their time, and all at once when the battle closes.
#include <gtest/gtest.h>

#include "battle/effects/VFXManager.h"
#include "battle/units/BuffData.h"
#include "battle/units/Unit.h"
#include "core/data/GameData.h"
#include "map_test_world.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"

namespace {

using maptest::World;

// Gives each test its own world and reads the manager's registry, vfxDict, which maps a pool name
// to the effects now in use from that pool.
class Effects : public ::testing::Test {
  protected:
    World world;
    VFXManager* vfx = nullptr;

    void SetUp() override { vfx = world.vfx; }

    // A pool that is absent and a pool with no entries both count as 0, so the tests do not depend
    // on which of the two the manager leaves behind.
    size_t Registered(const std::string& pool) const {
        auto it = vfx->vfxDict.find(pool);
        return it == vfx->vfxDict.end() ? 0 : it->second.size();
    }
    // Null unless exactly one effect is registered, so a non-null check on the result also proves
    // the count.
    eg::Object* Only(const std::string& pool) const {
        auto it = vfx->vfxDict.find(pool);
        if (it == vfx->vfxDict.end() || it->second.size() != 1) return nullptr;
        return it->second.begin()->second.get();
    }
    // A bare object with a Unit component is enough here: the aura tests need only a position and
    // a parent.
    Unit* MakeUnit(eg::Vec3 at) {
        eg::Object* o = world.engine().scene().createObject("soldier");
        o->setPosition(at);
        return o->addComponent<Unit>();
    }
};

TEST_F(Effects, EachEffectGoesBackToItsPoolAfterItsTime) {
    vfx->PlayDie(eg::Vec3{1, 2, 0});
    eg::Object* puff = Only("vfx_die");
    eg::Object* stain = Only("vfx_bloodstain");
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(stain, nullptr);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_EQ(puff->position(), (eg::Vec3{1, 2, 0}));

    // Past the puff's time but far inside the bloodstain's, so one call to PlayDie is seen in both
    // states.
    world.Seconds(0.55);
    EXPECT_EQ(Registered("vfx_die"), 0u);
    EXPECT_FALSE(puff->activeSelf());
    // A returned object is renamed, so its name tells a pooled effect from one in use.
    EXPECT_EQ(puff->name(), "n_pool");
    EXPECT_TRUE(stain->activeSelf()) << "the bloodstain stays 15 s";

    // 0.55 + 14.5 = 15.05 s since PlayDie, just beyond the bloodstain's 15 s.
    world.Seconds(14.5);
    EXPECT_EQ(Registered("vfx_bloodstain"), 0u);
    EXPECT_FALSE(stain->activeSelf());

    vfx->PlayDie(eg::Vec3{0, 0, 0});
    EXPECT_EQ(Only("vfx_die"), puff) << "the pool hands the same object out again";
}

// Mixes timed effects, speed lines and an aura attached to a unit, so that one Clear has to handle
// each kind of registration.
TEST_F(Effects, ClearReturnsEverythingAtOnceAndNothingTwice) {
    vfx->PlayDie(eg::Vec3{});
    vfx->PlayBirth(eg::Vec3{});
    vfx->PlaySpeedLine();
    vfx->PlayVFX("confeti", eg::Vec3{}, 3);
    Unit* unit = MakeUnit(eg::Vec3{1, 0, 0});
    vfx->BuffVFX(BuffData{BuffData::BUffType::Slime, 5}, unit);
    // The pointers are taken before Clear, since the registry can no longer supply them
    // afterwards.
    eg::Object* stain = Only("vfx_bloodstain");
    eg::Object* aura = Only("vfx_slime_skill");
    ASSERT_NE(aura, nullptr);

    vfx->Clear();
    EXPECT_TRUE(vfx->vfxDict.empty());
    EXPECT_FALSE(stain->activeSelf());
    EXPECT_FALSE(aura->activeSelf());
    EXPECT_NE(aura->parent(), &unit->object()) << "an aura goes back under its pool";

    // The delays of the returned effects end later and find nothing to do.
    world.log = eg::LogCapture();
    // 16 s outlasts the bloodstain's 15 s, so its delay ends on an object that Clear has already
    // returned. The fresh log capture above limits the error check to what happens from here on.
    world.Seconds(16);
    EXPECT_FALSE(stain->activeSelf());
    for (const auto& line : world.log.lines()) EXPECT_NE(line.level, eg::LogLevel::Error) << line.text;
    vfx->Clear();  // an empty registry: nothing happens
    EXPECT_TRUE(vfx->vfxDict.empty());
}

// An aura hangs under its unit's object and is destroyed with it, while its registry entry
// remains. Clear has to cope with an entry whose object is gone.
TEST_F(Effects, ClearPassesOverAurasDestroyedWithTheirSoldiers) {
    Unit* unit = MakeUnit(eg::Vec3{});
    vfx->BuffVFX(BuffData{BuffData::BUffType::Zombie, 2}, unit);
    ASSERT_EQ(Registered("vfx_zombie_skill"), 1u);
    world.engine().scene().destroy(&unit->object());
    // Destruction is deferred, so a frame must pass before the aura is really gone.
    world.Frames(1);
    EXPECT_NO_THROW(vfx->Clear());
    EXPECT_TRUE(vfx->vfxDict.empty());
    vfx->BuffVFX(BuffData{BuffData::BUffType::Zombie, 2}, MakeUnit(eg::Vec3{}));
    EXPECT_EQ(Registered("vfx_zombie_skill"), 1u) << "the pool makes a new aura for the lost one";
}

// Speed lines have no time limit. Closing them only hides the object; the registry entry stays
// until Clear removes it.
TEST_F(Effects, SpeedLinesStayUntilClosedAndRegisteredUntilClear) {
    vfx->PlaySpeedLine();
    eg::Object* lines = Only("speedLine");
    ASSERT_NE(lines, nullptr);
    world.Seconds(30);
    EXPECT_TRUE(lines->activeSelf());
    vfx->CLoseSppedLine();
    EXPECT_FALSE(lines->activeSelf());
    EXPECT_EQ(Registered("speedLine"), 1u);
    vfx->Clear();
    EXPECT_EQ(Registered("speedLine"), 0u);
}

// Two auras of the same type on one unit are separate entries, and each close removes just one of
// them: the count goes 2, 1, 0.
TEST_F(Effects, AurasFollowTheirUnitAndCloseOneAtATime) {
    Unit* unit = MakeUnit(eg::Vec3{2, 1, 0});
    const BuffData tomb{BuffData::BUffType::Tomb, 8};
    vfx->BuffVFX(tomb, unit);
    vfx->BuffVFX(tomb, unit);
    eg::Object* first = unit->object().find("vfx_tomb_skill");
    ASSERT_NE(first, nullptr);
    // The aura sits exactly on its unit, with no offset.
    EXPECT_EQ(first->position(), (eg::Vec3{2, 1, 0}));
    EXPECT_EQ(Registered("vfx_tomb_skill"), 2u);
    vfx->CloseBuffVFX(tomb, unit);
    EXPECT_EQ(Registered("vfx_tomb_skill"), 1u);
    // The second aura must still be attached after the first close.
    EXPECT_NE(unit->object().find("vfx_tomb_skill"), nullptr);
    vfx->CloseBuffVFX(tomb, unit);
    EXPECT_EQ(Registered("vfx_tomb_skill"), 0u);
    EXPECT_EQ(unit->object().find("vfx_tomb_skill"), nullptr);
}

// The mirroring shows as a negative x scale on the effect's first child, not on the effect's root.
TEST_F(Effects, WeaponEffectsMirrorWhenTheAttackGoesTowardPlusX) {
    vfx->PlaywapenVFX(eg::Vec3{0, 0, 0}, 1.0f, "arrow");
    // Looked up before the second shot, because with two shots registered Only would return null.
    eg::Object* shot = Only("vfx_arrow_fire");
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(shot->child(0)->localScale().x, 0);
    vfx->PlaywapenVFX(eg::Vec3{0, 0, 0}, -1.0f, "arrow");
    // The sign works the other way round than for the weapon effect: here a negative value mirrors
    // the hit, there a positive one does.
    vfx->PlayBeAttack(eg::Vec3{1, 1, 0}, -0.5f, "strike");
    eg::Object* hit = Only("vfx_strike_hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_LT(hit->child(0)->localScale().x, 0) << "the knight passes its own x minus its target's";
    // The hit is shown 0.3 above the position passed in: 1 + 0.3 = 1.3.
    EXPECT_FLOAT_EQ(hit->position().y, 1.3f);
    world.Seconds(2.1);
    EXPECT_EQ(Registered("vfx_arrow_fire"), 0u);
    EXPECT_EQ(Registered("vfx_strike_hit"), 0u);
}

// Covers two kinds of absence: a missing template of a fixed effect is logged as an error, while a
// weapon that has no effects is normal and stays silent.
TEST_F(Effects, AMissingTemplateShowsNothingAndNeverStopsTheCaller) {
    GameData::vfx.erase("vfx_die");
    GameData::vfx.erase("vfx_bloodstain");
    world.log = eg::LogCapture();
    bool after = false;
    EXPECT_NO_THROW({
        vfx->PlayDie(eg::Vec3{});
        vfx->PlayDie(eg::Vec3{});
        after = true;
    });
    EXPECT_TRUE(after);
    // PlayDie ran twice, yet the message appears once.
    EXPECT_EQ(world.log.count("effect template \"vfx_die\" is missing"), 1) << "reported once";
    EXPECT_TRUE(vfx->vfxDict.empty());

    // A weapon without its own effects simply shows none, without a word.
    world.log = eg::LogCapture();
    vfx->PlaywapenVFX(eg::Vec3{}, 1, "no_such_weapon");
    vfx->PlayBeAttack(eg::Vec3{}, 1, "no_such_weapon");
    // The overload without a direction must be just as silent.
    vfx->PlayBeAttack(eg::Vec3{}, "no_such_weapon");
    EXPECT_TRUE(world.log.lines().empty());
    EXPECT_TRUE(vfx->vfxDict.empty());
}

TEST_F(Effects, EveryEffectTheBattleAsksForHasATemplate) {
    // These are template names, which can differ from registry names: the speed lines are
    // registered as "speedLine", but the template is "vfx_speedline".
    for (const char* name :
         {"vfx_die", "vfx_bloodstain", "vfx_eggdie", "vfx_birth", "vfx_speedline", "vfx_home_skill",
          "vfx_confeti", "vfx_tomb_skill", "vfx_zombie_skill", "vfx_slime_skill", "vfx_merfolk_skill",
          "vfx_goblin_skill", "vfx_demon_skill", "vfx_arrow_fire", "vfx_arrow_hit", "vfx_strike_hit"})
        EXPECT_TRUE(GameData::vfx.contains(name)) << name;
}

// Instantiates each template of both dictionaries and expects an object and no error line in the
// log.
TEST_F(Effects, EveryEffectAndUnitTemplateBuildsCleanly) {
    world.log = eg::LogCapture();
    int built = 0;
    for (const auto* dict : {&GameData::vfx, &GameData::templateDic})
        for (const auto& [name, tmpl] : *dict) {
            eg::Object* o = eg::instantiate(tmpl);
            EXPECT_NE(o, nullptr) << name;
            if (o) ++built;
        }
    // A lower bound, so adding templates does not break the test, while losing many of them does.
    EXPECT_GE(built, 44);
    // (The bubble's localized label warns that no fonts are loaded outside a started game.)
    for (const auto& line : world.log.lines()) EXPECT_NE(line.level, eg::LogLevel::Error) << line.text;
    for (const char* name : {"hp", "bubble", "unit"})
        EXPECT_TRUE(GameData::templateDic.contains(name)) << name;
    eg::Object* bar = eg::instantiate(GameData::templateDic["hp"]);
    // A slash descends one level: "white" is looked up inside "hpcontroll".
    EXPECT_NE(bar->find("hpcontroll/white"), nullptr);
    EXPECT_NE(bar->find("fillcontroll"), nullptr);
    EXPECT_NE(eg::instantiate(GameData::templateDic["bubble"])->find("text"), nullptr);
}

}  // namespace
