#include "engine/platform/headless/headless_platform.h"
#include "game/core/common/object_life_time.h"
#include "game/core/common/object_pool.h"

#include <gtest/gtest.h>

namespace
{

using Core::ObjectPool;
using Engine::SceneObject;

class ObjectPoolTest : public ::testing::Test
{
protected:
    ObjectPoolTest()
    {
        pool = &SceneObject::Create("Managers").AddComponent<ObjectPool>();
        bullet = &SceneObject::CreateTemplate("Bullet");
        bullet->SetActive(false);
    }

    Engine::HeadlessPlatform engine;
    ObjectPool* pool = nullptr;
    SceneObject* bullet = nullptr;
};

TEST_F(ObjectPoolTest, KeyDropsEveryCloneSuffix)
{
    EXPECT_EQ(ObjectPool::PoolKey("Bullet(Clone)(Clone)"), "Bullet");
    EXPECT_EQ(ObjectPool::PoolKey("A(Clone)B"), "AB");
    EXPECT_EQ(ObjectPool::PoolKey("Bullet"), "Bullet");
}

TEST_F(ObjectPoolTest, FirstCopyGoesUnderItsHolderBelowTheRootHolder)
{
    SceneObject* copy = pool->GetObject(bullet, true);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Bullet(Clone)");
    EXPECT_TRUE(copy->ActiveInHierarchy());
    ASSERT_NE(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Parent()->Name(), "Bullet(Pool)");
    ASSERT_NE(copy->Parent()->Parent(), nullptr);
    EXPECT_EQ(copy->Parent()->Parent()->Name(), "ObjectPool");
    EXPECT_EQ(SceneObject::Find("ObjectPool"), copy->Parent()->Parent());
}

TEST_F(ObjectPoolTest, TwoReturnsInOneFrameQueueTheObjectOnce)
{
    SceneObject* copy = pool->GetObject(bullet, true);
    pool->PushObject(copy);
    pool->PushObject(copy);

    SceneObject* first = pool->GetObject(bullet, true);
    SceneObject* second = pool->GetObject(bullet, true);

    EXPECT_EQ(first, copy);
    EXPECT_NE(second, copy);
    EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(ObjectPoolTest, IdleObjectsComeBackFirstInFirstOut)
{
    SceneObject* a = pool->GetObject(bullet, true);
    SceneObject* b = pool->GetObject(bullet, true);
    pool->PushObject(b);
    pool->PushObject(a);

    EXPECT_EQ(pool->GetObject(bullet, true), b);
    EXPECT_EQ(pool->GetObject(bullet, true), a);
}

TEST_F(ObjectPoolTest, ACopyAndItsTemplateShareAQueue)
{
    SceneObject* copy = pool->GetObject(bullet, true);
    pool->PushObject(copy);

    EXPECT_EQ(pool->GetObject(copy, true), copy);
}

TEST_F(ObjectPoolTest, ClearPoolEndsObjectsInUseAndStartsAfresh)
{
    Engine::Ref<SceneObject> inUse = pool->GetObject(bullet, true);
    Engine::Ref<SceneObject> idle = pool->GetObject(bullet, true);
    pool->PushObject(idle.Get());
    Engine::Ref<SceneObject> oldRoot = SceneObject::Find("ObjectPool");

    pool->ClearPool();

    EXPECT_FALSE(inUse);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(oldRoot);
    SceneObject* fresh = pool->GetObject(bullet, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Parent()->Name(), "Bullet(Pool)");
    EXPECT_NE(fresh->Parent()->Parent(), nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, IdleObjectDestroyedElsewhereIsNotHandedOut)
{
    SceneObject* copy = pool->GetObject(bullet, true);
    pool->PushObject(copy);
    Engine::DestroyImmediate(copy);

    SceneObject* next = pool->GetObject(bullet, true);

    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(ObjectPoolTest, NullTemplateGivesNothing)
{
    EXPECT_EQ(pool->GetObject(nullptr, true), nullptr);
}

TEST_F(ObjectPoolTest, LifetimeZeroReturnsItsObjectOnTheFirstFrame)
{
    auto& lifeTime = bullet->AddComponent<Core::ObjectLifeTime>();
    lifeTime.destroy = false;
    lifeTime.time = 0.0f;
    SceneObject* copy = pool->GetObject(bullet, true);

    engine.RunFrames(1);

    EXPECT_TRUE(copy->IsAlive());
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(pool->GetObject(bullet, true), copy);
}

TEST_F(ObjectPoolTest, LifetimeRestartsAtEveryActivation)
{
    auto& lifeTime = bullet->AddComponent<Core::ObjectLifeTime>();
    lifeTime.time = 0.1f;
    SceneObject* copy = pool->GetObject(bullet, true);
    engine.RunFrames(3);
    copy->SetActive(false);
    copy->SetActive(true);

    engine.RunFrames(3);
    EXPECT_TRUE(copy->ActiveSelf());
    engine.RunFrames(4);
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(ObjectPoolTest, LifetimeWithDestroySetDestroysItsObject)
{
    auto& lifeTime = bullet->AddComponent<Core::ObjectLifeTime>();
    lifeTime.destroy = true;
    lifeTime.time = 0.0f;
    Engine::Ref<SceneObject> copy = pool->GetObject(bullet, true);

    engine.RunFrames(1);

    EXPECT_FALSE(copy);
}

} // namespace
