#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/float_motion.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/unit_shadow.h"
#include "tests/game/gameplay/battlefield_fixture.h"

#include <gtest/gtest.h>

namespace
{

using Gameplay::GameplayMinion;

class UnitPresentationTest : public GameTests::BattlefieldFixture
{
};

TEST_F(UnitPresentationTest, TheShadowMirrorsTheBodyUpsideDown)
{
    GameplayMinion& footman = SpawnEnemy("Footman", {0.0f, 0.0f});
    auto* shadow = footman.GetSceneObject().FindChild("Shadow")->GetComponent<Engine::SpriteRenderer>();
    platform->RunFrames(1);
    EXPECT_TRUE(shadow->FlipX());
    EXPECT_TRUE(shadow->FlipY());

    footman.sprite->SetFlipX(false);
    footman.sprite->SetFlipY(true);
    platform->RunFrames(1);

    EXPECT_FALSE(shadow->FlipX());
    EXPECT_FALSE(shadow->FlipY());
    EXPECT_EQ(shadow->GetSprite(), footman.sprite->GetSprite());
}

TEST_F(UnitPresentationTest, FloatingBobsAroundTheStartingHeight)
{
    Engine::SceneObject& ghost = Engine::SceneObject::Create("Ghost");
    ghost.GetTransform().SetLocalPosition({3.0f, 2.0f});
    auto& motion = ghost.AddComponent<Gameplay::FloatMotion>();
    motion.amplitude = 0.5f;
    motion.frequency = 0.25f;

    platform->RunFrames(61);

    EXPECT_NEAR(ghost.GetTransform().LocalPosition().y, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(ghost.GetTransform().LocalPosition().x, 3.0f);
}

TEST_F(UnitPresentationTest, IdleAnimationsStartAtRandomPoints)
{
    auto idleTime = [](float y)
    {
        GameplayMinion& bone = SpawnPlayer("Bone", {0.0f, y});
        const auto* animator = bone.sprite->GetSceneObject().GetComponent<Engine::Animator>();
        EXPECT_TRUE(animator->IsInState("Idle"));
        return animator->NormalizedTime();
    };
    const float first = idleTime(0.0f);
    const float second = idleTime(3.0f);

    EXPECT_GE(first, 0.0f);
    EXPECT_LE(first, 1.0f);
    EXPECT_NE(first, second);
}

} // namespace
