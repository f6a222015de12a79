#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "foundation/low_level/standalone_player_loop_host.h"
#include "runtime/run_until.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"
#include "tests/corvex/support/recording_logger_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// The local time zone of the process for one scope, as a POSIX zone text ("<+08>-8" is UTC+8).
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};

/// A backend service test: a local backend on loopback (every request checked against the published API
/// description afterwards), a client logged in as a fresh player, loggers that keep every line, and an
/// installed frame-loop host whose real-time clock the test moves.
class PlayFabServiceFixture : public LocalBackendTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// How many requests to `path` ("/Client/GetTime") the backend has received.
    int RequestsTo(const std::string& path) const;
    /// The body of the last request to `path`; null when there was none.
    nlohmann::json LastBodyTo(const std::string& path) const;

    /// Pumps until `task` has completed; fails the test when it does not within the bound.
    template <typename T> static void Await(const Runtime::Task<T>& task)
    {
        ASSERT_TRUE(Runtime::RunUntilComplete(task)) << "the task did not complete";
    }

    /// The error `task` ended with, as a `TException`; fails the test when it ended otherwise.
    template <typename TException, typename T> static TException FailureOf(const Runtime::Task<T>& task)
    {
        Await(task);
        try
        {
            task.Result();
        }
        catch (const TException& error)
        {
            return error;
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << "failed with another error: " << error.what();
            throw;
        }
        ADD_FAILURE() << "the task succeeded";
        throw std::logic_error("the task succeeded");
    }

    /// The error `call` throws at once, as a `TException`; fails the test when it throws nothing.
    template <typename TException, typename F> static TException ThrownBy(F&& call)
    {
        try
        {
            call();
        }
        catch (const TException& error)
        {
            return error;
        }
        ADD_FAILURE() << "nothing was thrown";
        throw std::logic_error("nothing was thrown");
    }

    std::shared_ptr<BackendClient> _client = std::make_shared<BackendClient>();
    Corvex::Testing::RecordingLoggerFactory _logs;
    std::shared_ptr<LowLevel::StandalonePlayerLoopHost> _host =
        std::make_shared<LowLevel::StandalonePlayerLoopHost>();
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing
