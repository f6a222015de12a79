#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTests
{
namespace
{
using Engine::SceneObject;
using ::testing::ElementsAre;

class LifecycleTest : public EngineTest
{
};

TEST_F(LifecycleTest, CreationHooksOfTheStartingSceneRunBeforeAnyStart)
{
    SceneObject& root = SceneObject::Create("Root");
    root.SetActive(false);
    root.AddComponent<Recorder>("a");
    SceneObject& other = SceneObject::Create("Other");
    other.SetActive(false);
    other.AddComponent<Recorder>("b");
    root.SetActive(true);
    other.SetActive(true);
    platform.RunFrames(1);

    EXPECT_THAT(TakeLog(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                       "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ActivatingASubtreeMarksItActiveBeforeHooksParentsFirstComponentsInOrder)
{
    SceneObject& root = SceneObject::Create("Root");
    root.SetActive(false);
    SceneObject& child = SceneObject::Create("Child", &root);
    SceneObject& grandchild = SceneObject::Create("Grandchild", &child);
    SceneObject& inactive = SceneObject::Create("Inactive", &root);
    inactive.SetActive(false);
    auto& first = root.AddComponent<Recorder>("root1");
    root.AddComponent<Recorder>("root2");
    child.AddComponent<Recorder>("child");
    grandchild.AddComponent<Recorder>("grandchild");
    inactive.AddComponent<Recorder>("inactive");
    bool grandchildActiveDuringRootAwake = false;
    first.onAwake = [&](Recorder&) { grandchildActiveDuringRootAwake = grandchild.ActiveInHierarchy(); };

    root.SetActive(true);

    EXPECT_TRUE(grandchildActiveDuringRootAwake);
    EXPECT_THAT(TakeLog(),
                ElementsAre("root1.Awake", "root1.OnEnable", "root2.Awake", "root2.OnEnable", "child.Awake",
                            "child.OnEnable", "grandchild.Awake", "grandchild.OnEnable"));
}

TEST_F(LifecycleTest, DeactivationRunsDisableHooksBeforeReturningAndReactivationSkipsAwake)
{
    SceneObject& object = SceneObject::Create("Unit");
    object.AddComponent<Recorder>("unit");
    TakeLog();

    object.SetActive(false);
    EXPECT_THAT(TakeLog(), ElementsAre("unit.OnDisable"));
    EXPECT_FALSE(object.ActiveInHierarchy());

    object.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("unit.OnEnable"));
}

TEST_F(LifecycleTest, AComponentEnabledFlagRunsItsOwnHooksOnly)
{
    SceneObject& object = SceneObject::Create("Tower");
    auto& collider = object.AddComponent<Recorder>("collider");
    object.AddComponent<Recorder>("renderer");
    TakeLog();

    collider.SetEnabled(false);
    EXPECT_THAT(TakeLog(), ElementsAre("collider.OnDisable"));
    platform.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("renderer.Start", "renderer.Update", "renderer.LateUpdate"));
    collider.SetEnabled(true);
    platform.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("collider.OnEnable", "collider.Start", "renderer.Update",
                                       "collider.Update", "renderer.LateUpdate", "collider.LateUpdate"));
}

TEST_F(LifecycleTest, ADisabledComponentIsAwokenButNotEnabled)
{
    SceneObject& object = SceneObject::Create("Popup");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>("popup");
    recorder.SetEnabled(false);
    object.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("popup.Awake"));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrameAndRunsDisableThenDestroy)
{
    SceneObject& object = SceneObject::Create("Bullet");
    object.AddComponent<Recorder>("bullet");
    Engine::Ref<SceneObject> handle = &object;
    platform.RunFrames(1);
    TakeLog();

    Engine::Destroy(object);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(TakeLog().empty());

    platform.RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_THAT(TakeLog(),
                ElementsAre("bullet.Update", "bullet.LateUpdate", "bullet.OnDisable", "bullet.OnDestroy"));
}

TEST_F(LifecycleTest, ImmediateDestroyEmptiesHandlesToTheWholeSubtreeAtOnce)
{
    SceneObject& pool = SceneObject::Create("ObjectPool");
    SceneObject& holder = SceneObject::Create("Bone(Pool)", &pool);
    SceneObject& idle = SceneObject::Create("Bone(Clone)", &holder);
    idle.SetActive(false);
    auto& recorder = idle.AddComponent<Recorder>("idle");
    Engine::Ref<SceneObject> holderHandle = &holder;
    Engine::Ref<Recorder> componentHandle = &recorder;

    Engine::DestroyImmediate(pool);

    EXPECT_FALSE(holderHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(SceneObject::Find("ObjectPool", true), nullptr);
    // Never active, so never awoken: no hooks at all.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject)
{
    SceneObject& object = SceneObject::Create("Panel");
    auto& recorder = object.AddComponent<Recorder>("panel");
    TakeLog();

    Engine::DestroyImmediate(recorder);

    EXPECT_THAT(TakeLog(), ElementsAre("panel.OnDisable", "panel.OnDestroy"));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheOthersStillRun)
{
    SceneObject& object = SceneObject::Create("Unit");
    auto& failing = object.AddComponent<Recorder>("failing");
    object.AddComponent<Recorder>("next");
    failing.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    std::vector<std::string> lines;
    auto previous =
        Engine::Log::SetHandler([&lines](Engine::LogType, std::string_view m) { lines.emplace_back(m); });
    TakeLog();

    platform.RunFrames(1);
    Engine::Log::SetHandler(previous);

    EXPECT_THAT(TakeLog(), ElementsAre("failing.Start", "next.Start", "failing.Update", "next.Update",
                                       "failing.LateUpdate", "next.LateUpdate"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Update of a component on \"Unit\": boom");
}

TEST_F(LifecycleTest, QuitHooksRunBeforeTeardownAndSeeStateSetBeforeQuit)
{
    SceneObject& manager = SceneObject::Create("GameManager");
    auto& recorder = manager.AddComponent<Recorder>("manager");
    bool quitFlagSeenByHook = false;
    bool flag = false;
    recorder.onUpdate = [&](Recorder&)
    {
        flag = true;
        Engine::Application::Quit();
    };
    struct QuitWatcher : Engine::ComponentBase<QuitWatcher>
    {
        bool* flag = nullptr;
        bool* seen = nullptr;
        void OnApplicationQuit() override { *seen = *flag; }
    };
    auto& watcher = manager.AddComponent<QuitWatcher>();
    watcher.flag = &flag;
    watcher.seen = &quitFlagSeenByHook;
    TakeLog();

    EXPECT_EQ(platform.RunFrames(10), 1);

    EXPECT_TRUE(quitFlagSeenByHook);
    EXPECT_THAT(TakeLog(),
                ElementsAre("manager.Start", "manager.Update", "manager.LateUpdate",
                            "manager.OnApplicationQuit", "manager.OnDisable", "manager.OnDestroy"));
}

} // namespace
} // namespace EngineTests
