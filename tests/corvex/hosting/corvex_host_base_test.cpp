#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/core/corvex.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/hosting/corvex_host_base.h"
#include "corvex/hosting/engine_lifetime.h"
#include "runtime/run_until.h"
#include "runtime/task_completion_source.h"
#include "tests/corvex/support/fake_engine_host.h"
#include "tests/corvex/support/test_services.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Dunmarrow::Corvex
{
namespace
{

using namespace Testing;

/// Registry names must differ between tests: the registry keeps its entries for the process.
std::string UniqueName(const std::string& prefix)
{
    static std::atomic<int> s_next = 0;
    return prefix + "-" + std::to_string(++s_next);
}

/// A host that builds a small framework and records what the start-up sequence does.
class TestHost final : public CorvexHostBase
{
public:
    std::vector<std::string> journal;
    std::function<void(ICorvexBuilder&)> configure;
    bool nullBuilder = false;
    bool invalidPlatform = false;
    std::optional<Runtime::TaskCompletionSource<>> holdInitialization;

protected:
    std::shared_ptr<ICorvexBuilder> CreateCorvexBuilder() override
    {
        journal.push_back("create builder");
        if (nullBuilder)
        {
            return nullptr;
        }
        auto builder = std::make_shared<DefaultCorvexBuilder>();
        UseEnvironment(*builder, "Staging");
        UseContentRoot(*builder, "/content");
        if (!invalidPlatform)
        {
            UseApplicationPlatform(*builder);
        }
        return builder;
    }
    void ConfigureCorvexBuilder(ICorvexBuilder& builder) override
    {
        journal.push_back("configure builder");
        if (configure)
        {
            configure(builder);
        }
    }
    Runtime::Task<> OnHostInitializedAsync(std::string name, std::shared_ptr<ICorvex> corvex,
                                           bool isFirstInitialization) override
    {
        const auto lifetime = GetService<ICorvexLifetime>(*corvex);
        journal.push_back("initialized " + name + (isFirstInitialization ? " first" : " again") +
                          (lifetime != nullptr && lifetime->IsInitialized() ? ", lifetime initialized" : ""));
        if (holdInitialization.has_value())
        {
            return holdInitialization->Task();
        }
        return Runtime::Task<>::CompletedTask();
    }
};

/// A lifetime a host registers itself.
class ManualLifetime final : public Runtime::Object, public ICorvexLifetime
{
public:
    using RuntimeType =
        Runtime::TypeDescription<ManualLifetime, Runtime::Bases<ICorvexLifetime>, Runtime::Constructor<>>;
    bool IsInitialized() const override { return _initialized; }
    Runtime::Task<> WaitForInitializationAsync(Runtime::CancellationToken) override
    {
        _initialized = true;
        return Runtime::Task<>::CompletedTask();
    }
    Runtime::Task<> WaitForShutdownAsync(Runtime::CancellationToken) override
    {
        return Runtime::Task<>::CompletedTask();
    }

private:
    bool _initialized = false;
};

class CorvexHostBaseTest : public ::testing::Test
{
protected:
    CorvexHostBaseTest()
    {
        Runtime::SetUnobservedErrorHandler([this](const std::exception_ptr& error, const std::string&)
                                           { _unobserved.push_back(error); });
    }
    ~CorvexHostBaseTest() override { Runtime::SetUnobservedErrorHandler(nullptr); }

    std::unique_ptr<TestHost> Host(const std::string& name)
    {
        auto host = std::make_unique<TestHost>();
        host->SetName(name);
        host->OnInitialized().Add(
            [raw = host.get()](const HostInitializationEventArgs& args)
            {
                raw->journal.push_back("event " + args.CorvexName() +
                                       (args.IsFirstTimeInitialization() ? " first" : " again"));
            });
        return host;
    }

    ScopedEngineHost _engine;
    std::vector<std::exception_ptr> _unobserved;
};

TEST_F(CorvexHostBaseTest, StartUpBuildsRegistersInitializesAndReports)
{
    const std::string name = UniqueName("start-up");
    const auto host = Host(name);

    host->Awake();

    ASSERT_NE(host->Corvex(), nullptr);
    EXPECT_EQ(Corvex::Get(name), host->Corvex());
    EXPECT_EQ(host->journal, (std::vector<std::string>{"create builder", "configure builder",
                                                       "initialized " + name + " first, lifetime initialized",
                                                       "event " + name + " first"}));
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Log,
                                 "Dunmarrow.Corvex.EngineLifetime: Corvex started. Corvex name: " + name +
                                     "; Environment: Staging; Content root path: /content"));
    EXPECT_TRUE(_unobserved.empty());
}

TEST_F(CorvexHostBaseTest, SecondHostWithTheSameNameReusesTheObject)
{
    const std::string name = UniqueName("shared");
    const auto first = Host(name);
    const auto second = Host(name);

    first->Awake();
    second->Awake();

    EXPECT_EQ(second->Corvex(), first->Corvex());
    EXPECT_EQ(second->journal,
              (std::vector<std::string>{"initialized " + name + " again, lifetime initialized",
                                        "event " + name + " again"}));
    EXPECT_EQ(_engine->CountLines("Corvex started."), 1u);
    EXPECT_EQ(_engine->CountLines("already registered"), 0u);
}

TEST_F(CorvexHostBaseTest, HostsOwnLifetimeKeepsTheDefaultOut)
{
    const auto host = Host(UniqueName("own-lifetime"));
    host->configure = [](ICorvexBuilder& builder) { ConfigureLifetime<ManualLifetime>(builder); };

    host->Awake();

    EXPECT_NE(std::dynamic_pointer_cast<ManualLifetime>(GetService<ICorvexLifetime>(*host->Corvex())),
              nullptr);
    EXPECT_EQ(_engine->CountLines("Corvex started."), 0u);
}

TEST_F(CorvexHostBaseTest, AbsentBuilderIsLoggedAndStopsTheStartUp)
{
    const std::string name = UniqueName("no-builder");
    const auto host = Host(name);
    host->nullBuilder = true;

    host->Awake();

    EXPECT_EQ(host->Corvex(), nullptr);
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Error, "Corvex builder for '" + name + "' is null."));
    EXPECT_EQ(host->journal, std::vector<std::string>{"create builder"});
}

TEST_F(CorvexHostBaseTest, FailingBuildEndsTheStartUpAsAnUnobservedError)
{
    const std::string name = UniqueName("bad-platform");
    const auto host = Host(name);
    host->invalidPlatform = true;

    host->Awake();

    EXPECT_EQ(host->Corvex(), nullptr);
    EXPECT_EQ(Corvex::Get(name), nullptr);
    ASSERT_EQ(_unobserved.size(), 1u);
    EXPECT_EQ(Runtime::DescribeException(_unobserved[0]),
              "ConfigurationException: Invalid platform value: ''.");
    EXPECT_EQ(host->journal, (std::vector<std::string>{"create builder", "configure builder"}));
}

TEST_F(CorvexHostBaseTest, QuittingShutsTheFrameworkDownAndDisposesIt)
{
    const auto host = Host(UniqueName("quit"));
    const auto journal = std::make_shared<std::vector<std::string>>();
    host->configure = [journal](ICorvexBuilder& builder)
    {
        builder.ConfigureServices(
            [journal](CorvexBuilderContext&, IServiceCollection& services)
            { AddSingleton<IGreeter>(services, std::make_shared<DisposalProbe>("service", journal)); });
    };
    host->Awake();
    GetService<IGreeter>(*host->Corvex());

    _engine->quitting.Invoke();
    ASSERT_TRUE(Runtime::PumpUntil([&] { return !journal->empty(); }));

    EXPECT_EQ(*journal, std::vector<std::string>{"service"});
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Log, "Corvex is shutting down."));
    EXPECT_THROW(GetService<IGreeter>(*host->Corvex()), Runtime::ObjectDisposedException);
}

TEST_F(CorvexHostBaseTest, InsideTheEditorQuittingIsNotWatched)
{
    _engine->isEditor = true;
    const auto host = Host(UniqueName("editor"));
    host->Awake();

    _engine->quitting.Invoke();
    Runtime::MainThreadDispatcher::Instance().Pump();

    EXPECT_NE(GetService<ICorvexEnvironment>(*host->Corvex()), nullptr);
    EXPECT_EQ(_engine->CountLines("Corvex is shutting down."), 0u);
}

TEST_F(CorvexHostBaseTest, HostDestroyedDuringStartUpStopsQuietly)
{
    const std::string name = UniqueName("destroyed");
    auto host = Host(name);
    Runtime::TaskCompletionSource<> release;
    host->holdInitialization = release;
    host->Awake();
    host->OnDestroy();
    host.reset();

    release.SetResult();

    EXPECT_NE(Corvex::Get(name), nullptr);
    EXPECT_TRUE(_unobserved.empty());
}

TEST_F(CorvexHostBaseTest, ResetTakesTheDefaultName)
{
    const auto host = Host("custom");
    host->Reset();
    EXPECT_EQ(host->Name(), "Default");
}

class CorvexLifecycleTest : public CorvexHostBaseTest
{
protected:
    std::shared_ptr<ICorvex> Build(bool withLifetime)
    {
        DefaultCorvexBuilder builder;
        UseApplicationPlatform(builder);
        if (withLifetime)
        {
            TryUseDefaultServices(builder);
        }
        return builder.Build();
    }
};

TEST_F(CorvexLifecycleTest, InitializingTwiceStartsOnce)
{
    const auto corvex = Build(true);
    ASSERT_TRUE(InitializeAsync(corvex, {}).IsCompletedSuccessfully());
    ASSERT_TRUE(InitializeAsync(corvex, {}).IsCompletedSuccessfully());
    EXPECT_EQ(_engine->CountLines("Corvex started. Corvex name: <unregistered>"), 1u);
}

TEST_F(CorvexLifecycleTest, WithoutLifetimeInitializationWarnsAndShutdownStillDisposes)
{
    const auto corvex = Build(false);
    const std::string name = UniqueName("no-lifetime");
    Corvex::Register(name, corvex);

    EXPECT_TRUE(InitializeAsync(corvex, {}).IsCompletedSuccessfully());
    EXPECT_TRUE(_engine->HasLine(
        Logging::LogType::Warning,
        "Corvex '" + name +
            "' does not have a lifetime service. Services may be initialized multiple times."));
    EXPECT_TRUE(ShutdownAsync(corvex, {}).IsCompletedSuccessfully());
    EXPECT_THROW(corvex->Services().GetService(Runtime::TypeOf<ICorvexEnvironment>()),
                 Runtime::ObjectDisposedException);
}

TEST_F(CorvexLifecycleTest, RegistryRefusesAbsentObjectsAndTakenNames)
{
    const auto corvex = Build(false);
    const std::string name = UniqueName("registry");
    EXPECT_THROW(Corvex::Register(name, nullptr), Runtime::ArgumentNullException);
    EXPECT_FALSE(Corvex::GetName(corvex.get()).has_value());
    EXPECT_TRUE(Corvex::Register(name, corvex));
    EXPECT_TRUE(Corvex::Register(name + "-alias", corvex));
    EXPECT_FALSE(Corvex::Register(name, Build(false)));
    EXPECT_TRUE(
        _engine->HasLine(Logging::LogType::Error, "Corvex with name '" + name + "' already registered."));
    EXPECT_EQ(Corvex::GetName(corvex.get()), name);
    EXPECT_EQ(GetCorvexNameOrDefault(*Build(false), "fallback"), "fallback");
    std::shared_ptr<ICorvex> found;
    EXPECT_TRUE(Corvex::TryGet(name, found));
    EXPECT_EQ(found, corvex);
}

} // namespace
} // namespace Dunmarrow::Corvex
