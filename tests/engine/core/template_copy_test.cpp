#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTests
{
namespace
{
using Engine::Ref;
using Engine::SceneObject;
using ::testing::ElementsAre;

struct Weapon : Engine::ComponentBase<Weapon>
{
    int damage = 1;
};

struct ArmedUnit : Engine::ComponentBase<ArmedUnit>
{
    int cost = 3;
    Ref<Weapon> weapon;
    Ref<SceneObject> body;
    Ref<SceneObject> target;
    std::vector<Ref<Weapon>> spares;
};

class TemplateCopyTest : public EngineTest
{
protected:
    TemplateCopyTest()
        : root(SceneObject::CreateTemplate("Bone")), body(SceneObject::Create("Body", &root)),
          unit(root.AddComponent<ArmedUnit>()), weapon(body.AddComponent<Weapon>())
    {
        unit.weapon = &weapon;
        unit.body = &body;
        unit.spares = {&weapon};
        Engine::Resources::Register("Prefabs/Minion/Config/Bone", root);
    }

    SceneObject& root;
    SceneObject& body;
    ArmedUnit& unit;
    Weapon& weapon;
};

TEST_F(TemplateCopyTest, ACopyCarriesChangesMadeToTheTemplateAndItsReferencesPointIntoTheCopy)
{
    SceneObject& outside = SceneObject::Create("Tower");
    unit.cost = 7;
    weapon.damage = 40;
    unit.target = &outside;

    SceneObject& copy = SceneObject::Instantiate(root);

    auto* copiedUnit = copy.GetComponent<ArmedUnit>();
    ASSERT_NE(copiedUnit, nullptr);
    EXPECT_EQ(copiedUnit->cost, 7);
    SceneObject& copiedBody = copy.GetChild(0);
    EXPECT_EQ(copiedUnit->body.Get(), &copiedBody);
    EXPECT_EQ(copiedUnit->weapon.Get(), copiedBody.GetComponent<Weapon>());
    EXPECT_EQ(copiedUnit->weapon->damage, 40);
    EXPECT_EQ(copiedUnit->spares.at(0).Get(), copiedBody.GetComponent<Weapon>());
    EXPECT_EQ(copiedUnit->target.Get(), &outside);
    EXPECT_EQ(unit.weapon.Get(), &weapon);
}

TEST_F(TemplateCopyTest, OnlyTheRootOfACopyIsRenamed)
{
    SceneObject& copy = SceneObject::Instantiate(root);
    EXPECT_EQ(copy.Name(), "Bone(Clone)");
    EXPECT_EQ(copy.GetChild(0).Name(), "Body");
    EXPECT_EQ(SceneObject::Instantiate(copy).Name(), "Bone(Clone)(Clone)");
}

TEST_F(TemplateCopyTest, TemplatesNeverRunHooksAndAreNotPartOfTheScene)
{
    root.AddComponent<Recorder>("template");
    platform.RunFrames(2);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(root.ActiveInHierarchy());
    EXPECT_EQ(SceneObject::Find("Body", true), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<ArmedUnit>().empty());

    SceneObject::Instantiate(root);
    EXPECT_THAT(TakeLog(), ElementsAre("template.Awake", "template.OnEnable"));
    EXPECT_EQ(Engine::FindObjectsOfType<ArmedUnit>().size(), 1u);
}

TEST_F(TemplateCopyTest, CopiesAreMadeByPathUnderAParentAndAtAPlace)
{
    SceneObject& holder = SceneObject::Create("Bone(Pool)");
    holder.GetTransform().SetPosition({10.0f, 0.0f});
    root.GetTransform().SetLocalPosition({1.0f, 2.0f});

    SceneObject* byPath = SceneObject::Instantiate("Prefabs/Minion/Config/Bone", &holder);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->Parent(), &holder);
    EXPECT_EQ(byPath->GetTransform().Position(), (Engine::Vector2{11.0f, 2.0f}));
    EXPECT_EQ(SceneObject::Instantiate("Prefabs/Missing"), nullptr);

    SceneObject& placed = SceneObject::Instantiate(root, {5.0f, 5.0f}, 0.0f, &holder);
    EXPECT_EQ(placed.GetTransform().Position(), (Engine::Vector2{5.0f, 5.0f}));
    EXPECT_EQ(placed.GetTransform().LocalPosition(), (Engine::Vector2{-5.0f, 5.0f}));
}

TEST_F(TemplateCopyTest, CopyingAComponentReturnsTheMatchingComponentOfTheCopy)
{
    ArmedUnit& copied = SceneObject::Instantiate(unit);
    EXPECT_NE(&copied, &unit);
    EXPECT_EQ(copied.GetSceneObject().Name(), "Bone(Clone)");
    EXPECT_EQ(copied.weapon.Get(), copied.GetSceneObject().GetChild(0).GetComponent<Weapon>());
}

TEST_F(TemplateCopyTest, AnInactiveTemplateRootGivesAnInactiveCopy)
{
    root.SetActive(false);
    root.AddComponent<Recorder>("template");
    SceneObject& copy = SceneObject::Instantiate(root);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(TakeLog().empty());
    copy.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("template.Awake", "template.OnEnable"));
}

} // namespace
} // namespace EngineTests
