#include "engine/core/component.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "foundation/low_level/player_loop_host.h"
#include "foundation/low_level/player_loop_utility.h"
#include "foundation/pause_manager.h"
#include "foundation/update_manager.h"
#include "foundation/update_timer.h"
#include "runtime/delay.h"
#include "runtime/errors.h"
#include "runtime/frame_loop_phases.h"
#include "tests/game/online/online_engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace OnlineTests
{

/// A phase the engine's frame loop does not have.
struct MissingPhase
{
};

namespace
{

using Dunmarrow::LowLevel::PlayerLoopHost;
using Dunmarrow::LowLevel::PlayerLoopInsertionPosition;
using Dunmarrow::LowLevel::PlayerLoopUtility;
using Runtime::FrameLoopStep;
namespace Phases = Runtime::FrameLoopPhases;
using Journal = std::vector<std::string>;

/// Writes the hooks it receives to a shared journal; each frame it also posts work to the main-thread
/// dispatcher, which the engine runs at the start of the next frame.
class JournalComponent : public Engine::ComponentBase<JournalComponent>
{
public:
    explicit JournalComponent(std::shared_ptr<Journal> journal, bool everyHook = false)
        : _journal(std::move(journal)), _everyHook(everyHook)
    {
    }

    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        _journal->push_back("Update");
        if (_everyHook)
        {
            Runtime::MainThreadDispatcher::Instance().Post([journal = _journal]
                                                           { journal->push_back("posted"); });
        }
    }
    void LateUpdate() override { _journal->push_back("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook)
    {
        if (_everyHook)
        {
            _journal->push_back(hook);
        }
    }

    std::shared_ptr<Journal> _journal;
    bool _everyHook;
};

struct EarlyTool
{
};
struct FrontTool
{
};
struct BackTool
{
};
struct LateTool
{
};

/// The frame-loop tools running in the engine that `EngineHosts::Install` connects them to.
class EngineHostsTest : public OnlineEngineTest
{
protected:
    template <typename TStep, typename TPhase>
    bool Register(const char* text, PlayerLoopInsertionPosition position)
    {
        return PlayerLoopUtility::TryRegisterChildSystem<TPhase>(
            FrameLoopStep::Of<TStep>([journal = journal, text] { journal->push_back(text); }), position);
    }
    /// One object that notes every hook, destroyed after ten frames, over twenty frames of a fresh engine.
    Journal RunScenario(bool roundTripTheTree)
    {
        platform.reset();
        platform = std::make_unique<Engine::HeadlessPlatform>();
        if (roundTripTheTree)
        {
            auto& host = PlayerLoopHost::Current();
            host.SetPlayerLoop(host.GetCurrentPlayerLoop());
        }
        journal->clear();
        Engine::SceneObject& unit = Engine::SceneObject::Create("Unit");
        unit.AddComponent<JournalComponent>(journal, true);
        platform->RunFrames(10);
        Engine::Destroy(unit);
        platform->RunFrames(10);
        return *journal;
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(EngineHostsTest, ATreeTakenFromTheEngineAndPutBackKeepsEveryEngineStep)
{
    const Journal plain = RunScenario(false);
    const Journal roundTripped = RunScenario(true);

    EXPECT_EQ(roundTripped, plain);
    for (const char* entry : {"Start", "FixedUpdate", "Update", "posted", "LateUpdate", "OnDestroy"})
    {
        EXPECT_NE(std::find(plain.begin(), plain.end(), entry), plain.end()) << entry;
    }
}

TEST_F(EngineHostsTest, RegisteredStepsRunInTheirPhaseAroundTheEnginesOwnSteps)
{
    Engine::SceneObject::Create("Unit").AddComponent<JournalComponent>(journal);
    platform->RunFrames(1);
    ASSERT_TRUE((Register<FrontTool, Phases::Update>("front", PlayerLoopInsertionPosition::Front)));
    ASSERT_TRUE((Register<BackTool, Phases::Update>("back", PlayerLoopInsertionPosition::Back)));
    ASSERT_TRUE((Register<EarlyTool, Phases::EarlyUpdate>("early", PlayerLoopInsertionPosition::Back)));
    ASSERT_TRUE((Register<LateTool, Phases::PreLateUpdate>("late", PlayerLoopInsertionPosition::Front)));
    journal->clear();

    platform->RunFrames(1);
    EXPECT_EQ(*journal, (Journal{"early", "front", "Update", "back", "late", "LateUpdate"}));

    ASSERT_TRUE(PlayerLoopUtility::UnregisterSystem(typeid(FrontTool)));
    ASSERT_TRUE((Register<LateTool, Phases::PreLateUpdate>("late again", PlayerLoopInsertionPosition::Back)));
    journal->clear();
    platform->RunFrames(1);
    EXPECT_EQ(*journal, (Journal{"early", "Update", "back", "LateUpdate", "late again"}));
}

TEST_F(EngineHostsTest, UpdateManagersRunTheirItemsInTheEnginesUpdatePhaseWhileLive)
{
    using Manager = Dunmarrow::UpdateManager<std::string, Phases::Update>;
    Engine::SceneObject::Create("Unit").AddComponent<JournalComponent>(journal);
    platform->RunFrames(1);
    journal->clear();
    auto manager = std::make_unique<Manager>(
        [this](const std::string& item)
        {
            if (item == "failing")
            {
                throw Runtime::InvalidOperationException("item failed");
            }
            journal->push_back(item);
        });
    manager->Add("first");
    manager->Add("failing");
    manager->Add("second");

    platform->RunFrames(2);
    EXPECT_EQ(*journal, (Journal{"first", "second", "Update", "LateUpdate", "first", "second", "Update",
                                 "LateUpdate"}));
    EXPECT_EQ(CountLines(Engine::LogType::Exception, "InvalidOperationException: item failed"), 2);

    manager.reset();
    journal->clear();
    platform->RunFrames(1);
    EXPECT_EQ(*journal, (Journal{"Update", "LateUpdate"}));
    EXPECT_EQ(Engine::FrameLoop::Current().Find(typeid(Manager)), nullptr);
}

TEST_F(EngineHostsTest, AnUpdateManagerUnderAPhaseTheEngineLacksSaysSoInTheEngineLog)
{
    using Manager = Dunmarrow::UpdateManager<int, MissingPhase>;
    Manager manager([this](const int&) { journal->push_back("ran"); });
    manager.Add(1);

    platform->RunFrames(1);

    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(CountLines(Engine::LogType::Warning,
                         "Failed to register update manager under OnlineTests::MissingPhase, "
                         "update manager will not execute."),
              1);
}

TEST_F(EngineHostsTest, TimersFollowTheEnginesGameClockAndRealClock)
{
    struct Polled
    {
        Dunmarrow::UpdateTimer timer;
        std::vector<double> firings;
    };
    constexpr double INTERVAL = 0.1;
    auto game = std::make_shared<Polled>(Polled{Dunmarrow::UpdateTimer::StartNew(INTERVAL), {}});
    auto real = std::make_shared<Polled>(Polled{Dunmarrow::UpdateTimer::StartNew(INTERVAL, true), {}});
    const FrameLoopStep poll = FrameLoopStep::Of<FrontTool>(
        [game, real]
        {
            for (Polled* polled : {game.get(), real.get()})
            {
                if (polled->timer.UpdateNext())
                {
                    polled->firings.push_back(polled->timer.GetTime());
                }
            }
        });
    ASSERT_TRUE(PlayerLoopUtility::TryRegisterChildSystem<Phases::Update>(poll));

    platform->RunFor(1.0);
    Engine::Time::SetTimeScale(0.0f);
    const size_t gameFiringsBeforeFreeze = game->firings.size();
    const size_t realFiringsBeforeFreeze = real->firings.size();
    platform->RunFor(1.0);

    EXPECT_GE(gameFiringsBeforeFreeze, 8u);
    EXPECT_EQ(game->firings.size(), gameFiringsBeforeFreeze);
    EXPECT_GE(real->firings.size(), realFiringsBeforeFreeze + 8);
    const double frame = platform->Options().frameSeconds;
    for (const Polled* polled : {game.get(), real.get()})
    {
        for (size_t index = 1; index < polled->firings.size(); ++index)
        {
            const double gap = polled->firings[index] - polled->firings[index - 1];
            EXPECT_GT(gap, INTERVAL);
            EXPECT_LE(gap, INTERVAL + frame + 1e-9);
        }
    }
}

/// A pause that takes effect a tenth of a second later, freezing the engine's game time.
class FreezingPauseManager final : public Dunmarrow::PauseManager
{
public:
    Runtime::Task<bool> SetPauseStateAsync(bool isPaused, std::shared_ptr<Runtime::Object>,
                                           Runtime::CancellationToken token) override
    {
        co_await Runtime::Delay(Runtime::TimeSpan::FromSeconds(0.1), token);
        Engine::Time::SetTimeScale(isPaused ? 0.0f : 1.0f);
        co_return isPaused;
    }
};

TEST_F(EngineHostsTest, AnAsynchronousPauseCompletesAsTheEngineRunsFrames)
{
    auto manager = std::make_shared<FreezingPauseManager>();
    manager->Paused.Add([this](Dunmarrow::PauseManager&, const std::shared_ptr<Runtime::Object>&)
                        { journal->push_back("paused"); });
    manager->Paused.Add([](Dunmarrow::PauseManager&, const std::shared_ptr<Runtime::Object>&)
                        { throw Runtime::InvalidOperationException("listener failed"); });
    manager->Resumed.Add([this](Dunmarrow::PauseManager&, const std::shared_ptr<Runtime::Object>&)
                         { journal->push_back("resumed"); });

    const Runtime::Task<bool> pausing = manager->PauseAsync();
    platform->RunFrames(2);
    EXPECT_FALSE(pausing.IsCompleted());
    EXPECT_FALSE(manager->IsPaused());

    platform->RunFor(0.1);
    ASSERT_TRUE(pausing.IsCompleted());
    EXPECT_TRUE(pausing.Result());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(CountLines(Engine::LogType::Exception, "InvalidOperationException: listener failed"), 1);

    const Runtime::Task<bool> resuming = manager->ResumeAsync();
    platform->RunFor(0.2);
    ASSERT_TRUE(resuming.IsCompleted());
    EXPECT_FALSE(resuming.Result());
    EXPECT_EQ(*journal, (Journal{"paused", "resumed"}));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace OnlineTests
