#include "engine/core/engine_host.h"
#include "engine/core/scene.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace EngineTests
{
namespace
{

/// An engine object that no scene owns, like a catalogue asset.
class Asset final : public Engine::Object
{
public:
    Asset() : Engine::Object("asset") {}
};

void ExpectNoScene(void (*operation)(), const char* what)
{
    try
    {
        operation();
        ADD_FAILURE() << what << " went on without a scene";
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_NE(std::string(error.what()).find("No scene is installed"), std::string::npos) << what;
    }
}

TEST(SceneTest, WithoutAnInstalledSceneSceneOperationsFailClearly)
{
    ASSERT_EQ(Engine::Scene::CurrentOrNull(), nullptr);

    ExpectNoScene([] { Engine::Scene::Current(); }, "Current");
    ExpectNoScene([] { Engine::SceneObject::Create("Orphan"); }, "Create");
    ExpectNoScene([] { Engine::SceneObject::CreateTemplate("Orphan"); }, "CreateTemplate");
    ExpectNoScene([] { Engine::FindObjectsOfType<Engine::Component>(); }, "FindObjectsOfType");
    EXPECT_EQ(Engine::Scene::CurrentOrNull(), nullptr) << "no scene was made on the fly";

    // What no scene owns is ignored as before, without needing one.
    Asset asset;
    EXPECT_NO_THROW(Engine::Destroy(asset));
    EXPECT_NO_THROW(Engine::DestroyImmediate(asset));
    EXPECT_TRUE(asset.IsAlive());
}

TEST(SceneTest, AHostInstallsItsSceneForItsLifetime)
{
    {
        Engine::EngineHost host;
        EXPECT_EQ(&Engine::Scene::Current(), &host.GetScene());
        Engine::SceneObject& object = Engine::SceneObject::Create("Made");
        EXPECT_EQ(&object.GetScene(), &host.GetScene());
    }
    EXPECT_EQ(Engine::Scene::CurrentOrNull(), nullptr);
}

} // namespace
} // namespace EngineTests
