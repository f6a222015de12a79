#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "runtime/game_math.h"
#include "tests/game/gameplay/battlefield_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Gameplay::GameplayMinion;

class MinionDeathTest : public GameTests::BattlefieldFixture
{
protected:
    /// The active copies of a template, in the pool's holder.
    static std::vector<GameplayMinion*> ActiveCopies(const std::string& name)
    {
        std::vector<GameplayMinion*> copies;
        if (Engine::SceneObject* holder = Engine::SceneObject::Find(name + "(Pool)"))
        {
            for (Engine::SceneObject* child : holder->Children())
            {
                if (child->ActiveSelf())
                {
                    copies.push_back(child->GetComponent<GameplayMinion>());
                }
            }
        }
        return copies;
    }
};

TEST_F(MinionDeathTest, ADeathReleasesItsDeadSpawnsAndBlastsTheEnemiesAround)
{
    GameplayMinion& golemTemplate = TemplateMinion(std::string(PLAYER_FOLDER) + "BoneGolem");
    golemTemplate.deadAoeDamage = 0.5f;
    golemTemplate.deadAoeSize = 3.0f;
    GameplayMinion& golem = SpawnPlayer("BoneGolem", {0.0f, 0.0f});
    golem.currentStars = 2;
    golem.RefreshHpAndAtk();
    golem.Double();
    GameplayMinion& nearEnemy = SpawnEnemy("Knight", {1.0f, 0.0f});
    GameplayMinion& farEnemy = SpawnEnemy("Knight", {5.0f, 0.0f});
    GameplayMinion& friendly = SpawnPlayer("Zombie", {-1.0f, 0.0f});
    const int32_t enemyHp = nearEnemy.hp;
    const int32_t friendlyHp = friendly.hp;

    golem.Die();

    EXPECT_EQ(nearEnemy.hp, enemyHp - Runtime::MultiplyTruncate(0.5f, golem.attack));
    EXPECT_EQ(farEnemy.hp, enemyHp);
    EXPECT_EQ(friendly.hp, friendlyHp);
    EXPECT_TRUE(golem.isDead);
    EXPECT_FALSE(golem.isActive);
    EXPECT_EQ(golem.hp, 0);
    EXPECT_FALSE(golem.GetSceneObject().ActiveSelf());

    const std::vector<GameplayMinion*> bones = ActiveCopies("Bone");
    ASSERT_EQ(bones.size(), 3u);
    for (GameplayMinion* bone : bones)
    {
        EXPECT_EQ(bone->currentStars, 2);
        EXPECT_TRUE(bone->isDoubled);
        EXPECT_EQ(bone->hp, 2 * bone->GetFinalHp(2));
        EXPECT_TRUE(bone->isFreeze);
        EXPECT_FALSE(bone->colliderComponent->Enabled());
    }

    platform->RunFor(0.6);
    for (GameplayMinion* bone : bones)
    {
        EXPECT_FALSE(bone->isFreeze);
        EXPECT_TRUE(bone->isActive);
        EXPECT_TRUE(bone->colliderComponent->Enabled());
    }
}

TEST_F(MinionDeathTest, AKillingHitSetsOffTheDeath)
{
    GameplayMinion& bomber = SpawnPlayer("BoneBomber", {0.0f, 0.0f});
    GameplayMinion& knight = SpawnEnemy("Knight", {1.0f, 0.0f});
    const int32_t knightHp = knight.hp;

    bomber.TakeDamage(bomber.hp, &knight, false);

    EXPECT_TRUE(bomber.isDead);
    EXPECT_EQ(knight.hp, knightHp - Runtime::MultiplyTruncate(bomber.deadAoeDamage, bomber.attack));
}

TEST_F(MinionDeathTest, TheDeathBombTechnologyBlastsAroundDyingPlayerMinionsOnly)
{
    Core::RogueManager::Instance()->roguePropDeathBomb = true;
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});
    GameplayMinion& knight = SpawnEnemy("Knight", {0.3f, 0.0f});
    GameplayMinion& footman = SpawnEnemy("Footman", {6.0f, 0.0f});
    GameplayMinion& zombie = SpawnPlayer("Zombie", {6.3f, 0.0f});
    const int32_t knightHp = knight.hp;
    const int32_t zombieHp = zombie.hp;

    bone.Die();
    footman.Die();

    EXPECT_EQ(knight.hp, knightHp - bone.attack);
    EXPECT_EQ(zombie.hp, zombieHp);
}

TEST_F(MinionDeathTest, ACarrierDeliversOneHumanHoweverItDies)
{
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});
    bone.isReturning = true;
    Engine::Ref<Engine::SceneObject> human =
        &Engine::SceneObject::Create("Human", bone.pickUpHumanNode.Get());
    Engine::SceneObject::Create("Human", bone.pickUpHumanNode.Get());
    const int32_t humans = Core::GameManager::Instance()->currencyHuman;

    bone.TakeDamage(bone.hp, &SpawnEnemy("Knight", {3.0f, 0.0f}), false);
    platform->RunFrames(1);

    EXPECT_EQ(Core::GameManager::Instance()->currencyHuman, humans + 1);
    EXPECT_FALSE(human);
    EXPECT_EQ(bone.pickUpHumanNode->ChildCount(), 0u);
    EXPECT_FALSE(bone.isReturning);
}

TEST_F(MinionDeathTest, TheDeadEffectAppearsAtTheBodyWithTheMinionsSize)
{
    GameplayMinion& bone = SpawnPlayer("Bone", {2.0f, 1.0f});
    bone.Double();

    bone.Die();

    Engine::SceneObject* effect = Engine::SceneObject::Find("DeadEffect(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale(), 1.5f);
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().x, 2.0f);
    platform->RunFor(1.0);
    EXPECT_FALSE(effect->ActiveSelf());
}

class ColliderResizeTest : public GameTests::BattlefieldFixture
{
};

TEST_F(ColliderResizeTest, TheColliderTweensToAShareOfItsSizeAndTheBodyFollowsTheFight)
{
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});
    auto& box = static_cast<Engine::BoxCollider2D&>(*bone.colliderComponent);
    const Engine::Vector2 restOffset = box.Offset();
    const Engine::Vector2 fullSize = bone.colliderConfigSize;

    bone.SetColliderSize(0.1f, 0.5f);
    platform->RunFor(0.25);
    EXPECT_FLOAT_EQ(box.Offset().x, box.Size().x * 0.5f);

    platform->RunFor(0.3);
    EXPECT_NEAR(box.Size().x, fullSize.x * 0.1f, 1e-4f);
    EXPECT_EQ(box.Offset(), restOffset);
    EXPECT_EQ(bone.GetComponent<Engine::Rigidbody2D>()->BodyType(), Engine::RigidbodyType2D::Dynamic);

    bone.isAttacking = true;
    bone.SetColliderSize(1.0f, 0.5f);
    platform->RunFor(0.55);
    EXPECT_NEAR(box.Size().y, fullSize.y, 1e-4f);
    EXPECT_EQ(box.Offset(), restOffset);
    EXPECT_EQ(bone.GetComponent<Engine::Rigidbody2D>()->BodyType(), Engine::RigidbodyType2D::Kinematic);
}

TEST_F(ColliderResizeTest, AResizeStartedDuringAnotherStillEndsAtTheRestingOffset)
{
    GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, 0.0f});
    auto& box = static_cast<Engine::BoxCollider2D&>(*bone.colliderComponent);
    const Engine::Vector2 restOffset = box.Offset();

    bone.SetColliderSize(0.1f, 0.5f);
    platform->RunFor(0.2);
    bone.SetColliderSize(1.0f, 0.5f);
    platform->RunFor(0.6);

    EXPECT_EQ(box.Offset(), restOffset);
    EXPECT_NEAR(box.Size().x, bone.colliderConfigSize.x, 1e-4f);
}

} // namespace
