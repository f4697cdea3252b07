// The race skill: its free use, the cooldown, the ad-paid use, late rewards, and what each race casts.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "war_fixture.h"
#include "support/CaseNames.h"

using namespace wartest;

namespace {

using eg::test::PrintTo;

// Casts the race skill in a running battle through OpenSkill and ADSkill, then reads the flags,
// messages, soldiers and buffs it leaves on the fixture's war. StartWithEnemies prepares the
// field: the level is written before the stage starts, one frame lets the entry at time 0 spawn,
// and only then is the race set and the message list emptied. A test therefore counts just what
// its own casts send. WarBuffSkill repeats one check over a table of races.
class WarSkill : public WarFixture {
  protected:
    /// A normal battle with three enemy soldiers on the field, casting `race`'s skill.
    void StartWithEnemies(const std::string& race) {
        WriteLevel("human_1", StageLevel(R"([{"time": 0, "index": 1, "num": 3}])"));
        StartStage();
        Frames(1);
        war->skillData->name = race;
        Messages().clear();
    }
    // Compares the type alone, so a buff of that kind counts whatever time it has left.
    bool Has(Unit* unit, BuffData::BUffType type) const {
        return std::any_of(unit->buffs.begin(), unit->buffs.end(),
                           [type](const BuffData& b) { return b.bUffType == type; });
    }
};

TEST_F(WarSkill, TheFreeUseThenTheCooldownThenTheAdThenNothing) {
    StartWithEnemies("human");
    const auto mine = [&] { return Soldiers(war->mySoldiers).size(); };

    war->OpenSkill();
    EXPECT_TRUE(war->isFreeSkill);
    EXPECT_EQ(mine(), 2u) << "the human skill sends two soldiers without food";
    ASSERT_EQ(Count("SkillRefeshWarUI"), 1);
    EXPECT_TRUE(Messages().back().war->isFreeSkill);

    // 4.5 s are still inside the cooldown; the 0.6 s added below make 5.1 s, which is past it.
    BattleSeconds(4.5f);
    war->OpenSkill();
    EXPECT_EQ(mine(), 2u) << "within the cooldown a press does nothing";

    BattleSeconds(0.6f);
    war->OpenSkill();
    EXPECT_EQ(mine(), 2u) << "after the cooldown a press asks for the ad, which has not paid yet";
    EXPECT_FALSE(war->isSkill);
    EXPECT_EQ(Count("SkillRefeshWarUI"), 1);

    // Plays the part of the paid ad. The request alone left isSkill false and the count at 2; the
    // reward sets the flag and sends two more, 2 + 2 = 4.
    war->ADSkill();
    EXPECT_TRUE(war->isSkill);
    EXPECT_EQ(mine(), 4u);
    EXPECT_EQ(Count("SkillRefeshWarUI"), 2);

    // Six seconds outlast the cooldown, so the refusals below come from the spent uses and not
    // from waiting.
    BattleSeconds(6);
    war->OpenSkill();
    war->ADSkill();
    EXPECT_EQ(mine(), 4u) << "both uses are spent";
}

TEST_F(WarSkill, TheCooldownRunsOnGameTime) {
    StartWithEnemies("slime");
    war->OpenSkill();
    eg::Time::setTimeScale(2);
    BattleSeconds(5.1f);  // 5.1 s of battle clock take about 2.6 s of real time
    // The remaining time may end slightly below zero, hence no test for equality. Counted in real
    // time, about half the cooldown would still be left.
    EXPECT_LE(war->skillTime, 0.0f);
}

TEST_F(WarSkill, AnAdRewardAfterTheStopChangesNothing) {
    StartWithEnemies("human");
    war->OpenSkill();
    BattleSeconds(5.1f);
    war->OpenSkill();  // asks for the ad
    war->StopWar(false);
    // Counted after the stop, so that whatever the stop itself does to the list is not blamed on
    // the reward.
    const size_t before = Soldiers(war->mySoldiers).size();
    Messages().clear();
    war->ADSkill();
    EXPECT_FALSE(war->isSkill);
    EXPECT_EQ(Soldiers(war->mySoldiers).size(), before);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WarSkill, ARewardWithoutTheFreeUseFirstIsNotACast) {
    StartWithEnemies("human");
    war->ADSkill();
    EXPECT_FALSE(war->isSkill);
    EXPECT_TRUE(Soldiers(war->mySoldiers).empty());
}

// Which side gets which buff, and for how long, by the race that casts.
struct BuffCase {
    const char* race;
    BuffData::BUffType type;
    float time;
    // True when the buff lands on the opponents, false when it lands on the caster's own soldiers.
    bool onEnemies;
};
void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.race; }

class WarBuffSkill : public WarSkill, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(WarBuffSkill, GoesToEverySoldierOfOneSideAndNeverToAnEgg) {
    const BuffCase& c = GetParam();
    StartWithEnemies(c.race);
    // Enough food for one soldier, so that both sides have somebody and neither loop below passes
    // by being empty.
    war->foodnum = 10;
    war->CraftMyIndex(1, 1);
    war->OpenSkill();
    const auto& side = c.onEnemies ? war->enemySoldiers : war->mySoldiers;
    const auto& other = c.onEnemies ? war->mySoldiers : war->enemySoldiers;
    for (SoldierBase* s : Soldiers(side)) {
        // Fatal on failure, because the next lines index buffs[0]. No frame runs after the cast,
        // so the time is still the full one.
        ASSERT_EQ(s->buffs.size(), 1u);
        EXPECT_EQ(s->buffs[0].bUffType, c.type);
        EXPECT_FLOAT_EQ(s->buffs[0].time, c.time);
    }
    for (SoldierBase* s : Soldiers(other)) EXPECT_TRUE(s->buffs.empty());
    EXPECT_TRUE(myEgg->buffs.empty());
    EXPECT_TRUE(enemyEgg->buffs.empty());
}

INSTANTIATE_TEST_SUITE_P(Races, WarBuffSkill,
                         ::testing::Values(BuffCase{"tomb", BuffData::BUffType::Tomb, 8, true},
                                           BuffCase{"slime", BuffData::BUffType::Slime, 5, true},
                                           BuffCase{"merfolk", BuffData::BUffType::Merfolk, 2, true},
                                           BuffCase{"goblin", BuffData::BUffType::Goblin, 5, false},
                                           BuffCase{"demon", BuffData::BUffType::Demon, 8, true}),
                         [](const auto& info) { return std::string(info.param.race); });

TEST_F(WarSkill, TheMerfolkSkillTakesHalfOfEveryEnemySoldiersHealth) {
    StartWithEnemies("merfolk");
    auto enemies = Soldiers(war->enemySoldiers);
    // Shows that the half is taken from maxHealth: 0.75 - 0.5 leaves 0.25, while half of the
    // current health would leave 0.375.
    enemies[0]->currentHealth = enemies[0]->maxHealth * 0.75f;
    war->OpenSkill();
    EXPECT_FLOAT_EQ(enemies[0]->currentHealth, enemies[0]->maxHealth * 0.25f);
    EXPECT_FLOAT_EQ(enemies[1]->currentHealth, enemies[1]->maxHealth * 0.5f);
}

TEST_F(WarSkill, TheZombieSkillTurnsTheLeftmostEnemyIntoAPlayersKindThreeWhereItStood) {
    StartWithEnemies("zombie");
    // Held from before the cast, so the converted unit can still be examined after it has left the
    // list.
    auto enemies = Soldiers(war->enemySoldiers);
    enemies[0]->object().setPosition({1.5f, 0.2f, 0});
    enemies[1]->object().setPosition({0.5f, -0.3f, 0});
    enemies[2]->object().setPosition({0.5f, 0.4f, 0});  // same x, later in the list
    war->OpenSkill();
    EXPECT_EQ(enemies[1]->State(), UnitState::Die);
    EXPECT_NE(enemies[2]->State(), UnitState::Die);
    EXPECT_EQ(Soldiers(war->enemySoldiers).size(), 2u);
    auto mine = Soldiers(war->mySoldiers);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]->index, 3);
    EXPECT_EQ(mine[0]->object().position(), (eg::Vec3{0.5f, -0.3f, 0}));
    EXPECT_TRUE(Has(mine[0], BuffData::BUffType::Zombie));
}

TEST_F(WarSkill, TheZombieSkillWithNoEnemySoldierSpendsTheUseAndConvertsNobody) {
    // Skips StartWithEnemies, which would put three soldiers on the field.
    StartStage();
    war->skillData->name = "zombie";
    war->OpenSkill();
    EXPECT_TRUE(war->isFreeSkill);
    EXPECT_TRUE(Soldiers(war->mySoldiers).empty());
}

}  // namespace
