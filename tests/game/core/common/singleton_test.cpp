#include "engine/platform/headless/headless_platform.h"
#include "game/core/common/singleton.h"
#include "game/core/tool/disable_listener.h"

#include <gtest/gtest.h>

namespace
{

class TestManager : public Engine::ComponentBase<TestManager, Core::Singleton<TestManager>>
{
};

using Engine::SceneObject;

TEST(SingletonTest, FirstInstanceWinsAndALaterOneDestroysItsObject)
{
    Engine::HeadlessPlatform engine;
    auto& first = SceneObject::Create("First").AddComponent<TestManager>();
    Engine::Ref<SceneObject> second = &SceneObject::Create("Second");
    second->AddComponent<TestManager>();

    EXPECT_EQ(TestManager::Instance(), &first);
    engine.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_TRUE(TestManager::IsInitialized());
}

TEST(SingletonTest, DestroyingTheInstanceClearsIt)
{
    Engine::HeadlessPlatform engine;
    SceneObject& holder = SceneObject::Create("Manager");
    holder.AddComponent<TestManager>();

    Engine::DestroyImmediate(holder);

    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_FALSE(TestManager::IsInitialized());
    auto& next = SceneObject::Create("Next").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &next);
}

TEST(SingletonTest, TemplatesNeverBecomeTheInstance)
{
    Engine::HeadlessPlatform engine;
    SceneObject::CreateTemplate("Template").AddComponent<TestManager>();

    EXPECT_FALSE(TestManager::IsInitialized());
}

struct DisableRecorder
{
    std::vector<Engine::Transform*> seen;
    void OnDisabled(Engine::Transform& transform) { seen.push_back(&transform); }
};

TEST(DisableListenerTest, ReportsDeactivationAndDestructionWithItsTransform)
{
    DisableRecorder recorder;
    Engine::HeadlessPlatform engine;
    SceneObject& popup = SceneObject::Create("Popup");
    auto& listener = popup.AddComponent<Tool::DisableListener>();
    listener.OnDisableEvent.Add(&recorder, &DisableRecorder::OnDisabled);

    popup.SetActive(false);
    popup.SetActive(true);
    Engine::DestroyImmediate(popup);

    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0], recorder.seen[1]);
}

TEST(DisableListenerTest, ACopyDoesNotInheritSubscribers)
{
    DisableRecorder recorder;
    Engine::HeadlessPlatform engine;
    SceneObject& original = SceneObject::Create("Popup");
    original.AddComponent<Tool::DisableListener>().OnDisableEvent.Add(&recorder,
                                                                      &DisableRecorder::OnDisabled);

    SceneObject& copy = SceneObject::Instantiate(original);
    copy.SetActive(false);

    EXPECT_TRUE(recorder.seen.empty());
}

} // namespace
