// Sound clips and effect templates are presentation only: with none of them present, every hit
// still lands, every shot still deals its damage, and every death still reaches the battle.
#include <gtest/gtest.h>

#include "battle/effects/VFXManager.h"
#include "battle/units/ArcherSoldier.h"
#include "battle/units/KnightSoldier.h"
#include "unit_fixture.h"

namespace unittest {
namespace {

class MissingArt : public UnitFixture {
  protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // An effects manager with no effect templates and a game with no sound clips.
        GameData::vfx.clear();
        GameData::sfxClip.clear();
        scene().findObject("[Manager]")->addComponent<VFXManager>()->Init();
    }
};

TEST_F(MissingArt, AKnightsHitLandsWithoutItsSoundOrEffect) {
    auto* knight = dynamic_cast<KnightSoldier*>(Spawn("human", 1, 1, true, {0, 0, 0}));
    ASSERT_NE(knight, nullptr);
    SoldierBase* target = Bystander("tomb", 3, false, {0.22f, 0, 0});
    const float full = target->currentHealth;
    Seconds(0.6);
    EXPECT_FLOAT_EQ(target->currentHealth, full - knight->attackDamage);
}

TEST_F(MissingArt, AnArchersShotLandsWithoutItsSoundOrEffects) {
    auto* archer = dynamic_cast<ArcherSoldier*>(Spawn("human", 2, 1, true, {0, 0, 0}));
    ASSERT_NE(archer, nullptr);
    archer->GroupAttack = true;
    SoldierBase* target = Bystander("tomb", 3, false, {1, 0, 0});
    const float full = target->currentHealth;
    Seconds(1.2);
    EXPECT_FLOAT_EQ(target->currentHealth, full - archer->attackDamage);
}

TEST_F(MissingArt, ADeathWithoutItsEffectsStillLeavesTheListAndPays) {
    SoldierBase* enemy = Spawn("human", 1, 1, false, {1, 0, 0});
    ASSERT_EQ(war->enemySoldiers.size(), 1u);
    enemy->StartBuff({BuffData::BUffType::Demon, 5});  // an aura that cannot be shown
    enemy->TakeDamage(100);
    Frames(1);
    EXPECT_TRUE(war->enemySoldiers.empty());
    EXPECT_FLOAT_EQ(war->coin, enemy->coin);
    EXPECT_TRUE(enemy->buffs.empty());
}

TEST_F(MissingArt, AFallenEggStillStopsTheBattle) {
    EggObject* egg = Egg(false, {3, 0, 0}, 5, 1);
    egg->TakeDamage(5);
    EXPECT_EQ(egg->State(), UnitState::Die);
    EXPECT_FALSE(war->isStart);
}

}  // namespace
}  // namespace unittest
