#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/core/corvex.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/hosting/corvex_host_base.h"
#include "corvex/hosting/engine_lifetime.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/storage/local_storage.h"
#include "corvex/time/corvex_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/online/corvex_host_component.h"
#include "runtime/delay.h"
#include "runtime/errors.h"
#include "tests/game/online/online_engine_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OnlineTests
{
namespace
{

namespace Corvex = Dunmarrow::Corvex;
using ProjectTarn::Corvex::CorvexHostComponent;
using Journal = std::vector<std::string>;

bool IsDisposed(Corvex::ICorvex& corvex)
{
    try
    {
        Corvex::GetService<Corvex::ICorvexEnvironment>(corvex);
        return false;
    }
    catch (const Runtime::ObjectDisposedException&)
    {
        return true;
    }
}

/// The smallest game host: the default builder and services, plus whatever a test adds, and a journal
/// of what the host was told.
class TestHost final : public Corvex::CorvexHostBase
{
public:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::function<void(Corvex::ICorvexBuilder&)> configure;

    void OnDestroy() override
    {
        const bool disposed = Corvex() != nullptr && IsDisposed(*Corvex());
        journal->push_back(disposed ? "destroyed after the framework was disposed" : "destroyed");
        CorvexHostBase::OnDestroy();
    }

protected:
    void ConfigureCorvexBuilder(Corvex::ICorvexBuilder& builder) override
    {
        if (configure)
        {
            configure(builder);
        }
    }
    Runtime::Task<> OnHostInitializedAsync(std::string name, std::shared_ptr<Corvex::ICorvex>,
                                           bool isFirstInitialization) override
    {
        journal->push_back("initialized " + name + (isFirstInitialization ? " first" : " again"));
        return Runtime::Task<>::CompletedTask();
    }
};

/// A lifetime whose initialization waits until it is cancelled.
class EndlessLifetime final : public Runtime::Object, public Corvex::ICorvexLifetime
{
public:
    using RuntimeType = Runtime::TypeDescription<EndlessLifetime, Runtime::Bases<Corvex::ICorvexLifetime>,
                                                 Runtime::Constructor<>>;
    bool IsInitialized() const override { return false; }
    Runtime::Task<> WaitForInitializationAsync(Runtime::CancellationToken token) override
    {
        return Runtime::Delay(Runtime::TimeSpan::FromMilliseconds(-1), std::move(token));
    }
    Runtime::Task<> WaitForShutdownAsync(Runtime::CancellationToken) override
    {
        return Runtime::Task<>::CompletedTask();
    }
};

class CorvexHostComponentTest : public OnlineEngineTest
{
protected:
    using OnlineEngineTest::OnlineEngineTest;

    /// A host template named `name`, as the scene set-up makes it; its host never starts.
    CorvexHostComponent& MakeTemplate(const std::string& name,
                                      std::function<void(Corvex::ICorvexBuilder&)> configure = {})
    {
        Engine::SceneObject& prototype = Engine::SceneObject::CreateTemplate("CorvexHost");
        auto& component = prototype.AddComponent<CorvexHostComponent>(
            [journal = journal, configure = std::move(configure)]
            {
                auto host = std::make_unique<TestHost>();
                host->journal = journal;
                host->configure = configure;
                return host;
            });
        component.Host().SetName(name);
        return component;
    }
    /// A copy of a host template placed in the scene, which starts its host.
    CorvexHostComponent& Place(const std::string& name,
                               std::function<void(Corvex::ICorvexBuilder&)> configure = {})
    {
        return Engine::SceneObject::Instantiate(MakeTemplate(name, std::move(configure)));
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(CorvexHostComponentTest, PlacingTheHostBuildsRegistersAndInitializesTheFrameworkAtOnce)
{
    const std::string name = UniqueName("placed");
    CorvexHostComponent& prototype = MakeTemplate(name);
    EXPECT_EQ(Corvex::Corvex::Get(name), nullptr);

    CorvexHostComponent& placed = Engine::SceneObject::Instantiate(prototype);

    EXPECT_NE(&placed.Host(), &prototype.Host());
    EXPECT_NE(placed.HostAs<TestHost>(), nullptr);
    const std::shared_ptr<Corvex::ICorvex> corvex = placed.Host().Corvex();
    ASSERT_NE(corvex, nullptr);
    EXPECT_EQ(Corvex::Corvex::Get(name), corvex);
    EXPECT_EQ(prototype.Host().Corvex(), nullptr);
    EXPECT_EQ(*journal, Journal{"initialized " + name + " first"});

    const auto lifetime = Corvex::GetService<Corvex::ICorvexLifetime>(*corvex);
    EXPECT_NE(std::dynamic_pointer_cast<Corvex::EngineLifetime>(lifetime), nullptr);
    EXPECT_TRUE(lifetime->IsInitialized());
    const auto environment = Corvex::GetService<Corvex::ICorvexEnvironment>(*corvex);
    EXPECT_EQ(environment->Platform(), Corvex::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(environment->ContentRootPath(), dataDir.string());
    EXPECT_EQ(environment->EnvironmentName(), "Development");
    EXPECT_EQ(environment->TitleId(), Corvex::GetApplicationTitleId());
    EXPECT_NE(Corvex::GetService<Corvex::ICorvexTime>(*corvex), nullptr);
    EXPECT_NE(Corvex::GetService<Corvex::Logging::ILoggerFactory>(*corvex), nullptr);
    EXPECT_NE(Corvex::GetService<Corvex::Storage::ILocalStorage>(*corvex), nullptr);
    EXPECT_EQ(CountLines(Engine::LogType::Log,
                         "Dunmarrow.Corvex.EngineLifetime: Corvex started. Corvex name: " + name +
                             "; Environment: Development; Content root path: " + dataDir.string()),
              1);
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(CorvexHostComponentTest, AddedToAnActiveObjectTheHostStartsAtOnceUnderItsDefaultName)
{
    auto& component = Engine::SceneObject::Create("CorvexHost")
                          .AddComponent<CorvexHostComponent>(CorvexHostComponent::FactoryOf<TestHost>());

    EXPECT_EQ(component.Host().Name(), "Default");
    ASSERT_NE(component.Host().Corvex(), nullptr);
    EXPECT_EQ(Corvex::Corvex::Get("Default"), component.Host().Corvex());
    EXPECT_EQ(component.HostAs<TestHost>()->journal->size(), 1u);
}

TEST_F(CorvexHostComponentTest, QuittingShutsTheFrameworkDownBeforeTheSceneIsTornDown)
{
    CorvexHostComponent& placed = Place(UniqueName("quit"));
    const std::shared_ptr<Corvex::ICorvex> corvex = placed.Host().Corvex();
    ASSERT_NE(corvex, nullptr);
    platform->RunFrames(2);
    EXPECT_FALSE(IsDisposed(*corvex));

    Engine::Application::Quit();
    platform->RunFrames(1);

    EXPECT_TRUE(IsDisposed(*corvex));
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Dunmarrow.Corvex.EngineLifetime: Corvex is shutting down."),
              1);
    EXPECT_EQ(journal->back(), "destroyed after the framework was disposed");
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(CorvexHostComponentTest, DestroyingTheHostWhileItStartsEndsTheStartUpQuietly)
{
    const std::string name = UniqueName("destroyed");
    CorvexHostComponent& placed = Place(name, [](Corvex::ICorvexBuilder& builder)
                                        { Corvex::ConfigureLifetime<EndlessLifetime>(builder); });
    platform->RunFrames(2);
    EXPECT_EQ(placed.Host().Corvex(), nullptr);
    EXPECT_NE(Corvex::Corvex::Get(name), nullptr);

    Engine::Destroy(placed.GetSceneObject());
    platform->RunFrames(2);

    EXPECT_EQ(*journal, Journal{"destroyed"});
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(CorvexHostComponentTest, TheFrameworksLoggersWriteToTheEngineLogWithTheirTypes)
{
    const std::shared_ptr<Corvex::ICorvex> corvex = Place(UniqueName("logging")).Host().Corvex();
    ASSERT_NE(corvex, nullptr);
    const auto logger =
        Corvex::GetService<Corvex::Logging::ILoggerFactory>(*corvex)->CreateLogger("Tarn.Online");

    logger->LogWarning("{budget} is low");
    logger->LogError("lost");
    logger->LogException(std::make_exception_ptr(Runtime::InvalidOperationException("broken")));

    EXPECT_EQ(CountLines(Engine::LogType::Warning, "Tarn.Online: {budget} is low"), 1);
    EXPECT_EQ(CountLines(Engine::LogType::Error, "Tarn.Online: lost"), 1);
    EXPECT_EQ(CountLines(Engine::LogType::Exception, "InvalidOperationException: broken"), 1);
}

class EditorHostComponentTest : public CorvexHostComponentTest
{
protected:
    EditorHostComponentTest()
        : CorvexHostComponentTest(Engine::ApplicationInfo{.developmentBuild = true, .isEditor = true})
    {
    }
};

TEST_F(EditorHostComponentTest, InTheEditorQuittingLeavesTheFrameworkToTheEditor)
{
    const std::shared_ptr<Corvex::ICorvex> corvex = Place(UniqueName("editor")).Host().Corvex();
    ASSERT_NE(corvex, nullptr);
    EXPECT_EQ(Corvex::GetService<Corvex::ICorvexEnvironment>(*corvex)->Platform(),
              Corvex::RuntimePlatform::LinuxEditor);

    Engine::Application::Quit();
    platform->RunFrames(1);

    EXPECT_FALSE(IsDisposed(*corvex));
    EXPECT_EQ(CountLines(Engine::LogType::Log, "Corvex is shutting down."), 0);
}

} // namespace
} // namespace OnlineTests
