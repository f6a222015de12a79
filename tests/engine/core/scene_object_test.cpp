#include "engine/core/layers.h"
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
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::FloatNear;

struct Unit : Engine::Component
{
    virtual int Kind() const { return 0; }
};
struct Minion : Engine::ComponentBase<Minion, Unit>
{
    int Kind() const override { return 1; }
};
struct Tower : Engine::ComponentBase<Tower, Unit>
{
    int Kind() const override { return 2; }
};

class SceneObjectTest : public EngineTest
{
};

std::vector<std::string> Names(const std::vector<SceneObject*>& objects)
{
    std::vector<std::string> names;
    for (const SceneObject* object : objects)
    {
        names.push_back(object->Name());
    }
    return names;
}

TEST_F(SceneObjectTest, FindLooksThroughTheWholeSceneByExactName)
{
    SceneObject& pool = SceneObject::Create("ObjectPool");
    SceneObject& holder = SceneObject::Create("Bone(Pool)", &pool);
    SceneObject& hidden = SceneObject::Create("Hidden", &holder);
    hidden.SetActive(false);

    EXPECT_EQ(SceneObject::Find("Bone(Pool)"), &holder);
    EXPECT_EQ(SceneObject::Find("Bone"), nullptr);
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
    EXPECT_EQ(SceneObject::Find("Hidden", true), &hidden);
    EXPECT_EQ(pool.FindChild("Bone(Pool)/Hidden"), &hidden);
    EXPECT_EQ(pool.FindChild("Bone(Pool)/Nothing"), nullptr);
}

TEST_F(SceneObjectTest, ReparentingKeepsWorldPositionOrLocalLayout)
{
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f});
    parent.GetTransform().SetLocalScale(2.0f);
    parent.GetTransform().SetRotation(90.0f);
    SceneObject& kept = SceneObject::Create("Kept");
    kept.GetTransform().SetPosition({10.0f, 4.0f});
    SceneObject& layout = SceneObject::Create("Layout");
    layout.GetTransform().SetLocalPosition({1.0f, 0.0f});

    kept.SetParent(&parent);
    layout.SetParent(&parent, false);

    EXPECT_THAT(kept.GetTransform().Position().x, FloatNear(10.0f, 1e-5f));
    EXPECT_THAT(kept.GetTransform().Position().y, FloatNear(4.0f, 1e-5f));
    EXPECT_THAT(kept.GetTransform().LocalPosition().x, FloatNear(2.0f, 1e-5f));
    EXPECT_THAT(kept.GetTransform().LossyScale(), FloatNear(1.0f, 1e-6f));
    EXPECT_EQ(layout.GetTransform().LocalPosition(), (Vector2{1.0f, 0.0f}));
    EXPECT_THAT(layout.GetTransform().Position().x, FloatNear(10.0f, 1e-5f));
    EXPECT_THAT(layout.GetTransform().Position().y, FloatNear(2.0f, 1e-5f));
}

TEST_F(SceneObjectTest, ReparentingIntoOwnSubtreeIsRefused)
{
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child", &root);
    auto previous = Engine::Log::SetHandler([](Engine::LogType, std::string_view) {});
    root.SetParent(&child);
    Engine::Log::SetHandler(previous);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
}

TEST_F(SceneObjectTest, SiblingOrderCanBeReadSetAndMovedToTheEnd)
{
    SceneObject& panel = SceneObject::Create("Panel");
    SceneObject& a = SceneObject::Create("A", &panel);
    SceneObject& b = SceneObject::Create("B", &panel);
    SceneObject& c = SceneObject::Create("C", &panel);
    EXPECT_EQ(b.SiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_THAT(Names(panel.Children()), ElementsAre("B", "C", "A"));
    c.SetSiblingIndex(0);
    EXPECT_THAT(Names(panel.Children()), ElementsAre("C", "B", "A"));
    a.SetSiblingIndex(99);
    EXPECT_EQ(a.SiblingIndex(), 2);
}

TEST_F(SceneObjectTest, DescendantsWithOrWithoutInactiveOnes)
{
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& shown = SceneObject::Create("Shown", &root);
    SceneObject::Create("ShownChild", &shown);
    SceneObject& hidden = SceneObject::Create("Hidden", &root);
    SceneObject::Create("HiddenChild", &hidden);
    hidden.SetActive(false);

    EXPECT_THAT(Names(root.Descendants(true)), ElementsAre("Shown", "ShownChild", "Hidden", "HiddenChild"));
    EXPECT_THAT(Names(root.Descendants(false)), ElementsAre("Shown", "ShownChild"));
}

TEST_F(SceneObjectTest, ComponentsAreFoundByBaseTypeWithVirtualDispatch)
{
    SceneObject& field = SceneObject::Create("Field");
    SceneObject& minion = SceneObject::Create("Minion", &field);
    SceneObject& tower = SceneObject::Create("Tower", &field);
    minion.AddComponent<Minion>();
    tower.AddComponent<Tower>();
    SceneObject& idle = SceneObject::Create("Idle", &field);
    idle.AddComponent<Minion>();
    idle.SetActive(false);

    ASSERT_NE(minion.GetComponent<Unit>(), nullptr);
    EXPECT_EQ(minion.GetComponent<Unit>()->Kind(), 1);
    EXPECT_EQ(minion.GetComponent<Tower>(), nullptr);
    EXPECT_EQ(field.GetComponentsInChildren<Unit>().size(), 2u);
    EXPECT_EQ(field.GetComponentsInChildren<Unit>(true).size(), 3u);
    EXPECT_EQ(Engine::FindObjectsOfType<Unit>().size(), 2u);
    EXPECT_EQ(Engine::FindObjectsOfType<Minion>().size(), 1u);
    EXPECT_EQ(idle.GetComponentInParent<Unit>(), idle.GetComponent<Unit>());
}

TEST_F(SceneObjectTest, DestroyingChildrenLeavesTheParent)
{
    SceneObject& list = SceneObject::Create("List");
    SceneObject::Create("Row1", &list);
    SceneObject::Create("Row2", &list);
    list.DestroyChildren();
    EXPECT_EQ(list.ChildCount(), 2u);
    platform.RunFrames(1);
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_TRUE(list.IsAlive());
}

TEST_F(SceneObjectTest, LayersAreSetByName)
{
    Engine::Layers::SetNames({"Default", "", "Minion", "Tower"});
    SceneObject& object = SceneObject::Create("Unit");
    object.SetLayer("Tower");
    EXPECT_EQ(object.Layer(), 3);
    EXPECT_EQ(Engine::Layers::GetMask({"Minion", "Tower"}), 0b1100u);
    EXPECT_EQ(Engine::Layers::NameToLayer(""), -1);
    Engine::Layers::SetNames({"Default"});
}

TEST_F(SceneObjectTest, MovingAnInactiveSubtreeUnderAnActiveParentActivatesIt)
{
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    SceneObject& item = SceneObject::Create("Item", &hidden);
    item.AddComponent<Recorder>("item");
    SceneObject& shown = SceneObject::Create("Shown");

    item.SetParent(&shown);

    EXPECT_THAT(TakeLog(), ElementsAre("item.Awake", "item.OnEnable"));
    hidden.SetActive(true);
    item.SetParent(&hidden, false);
    EXPECT_TRUE(TakeLog().empty());
}

} // namespace
} // namespace EngineTests
