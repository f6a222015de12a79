#pragma once

#include "corvex/configuration/option.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/logging/default_logger_factory.h"
#include "corvex/logging/log_handler.h"
#include "corvex/logging/log_handler_provider.h"
#include "runtime/collections.h"
#include "tests/corvex/support/fake_engine_host.h"

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Testing
{

/// A real `DefaultLoggerFactory` in a chosen environment whose single handler keeps every line
/// ("Category: text") with its type, for tests that check what a service logs.
class RecordingLoggerFactory
{
public:
    explicit RecordingLoggerFactory(const char* environment = "Development")
    {
        auto providers = std::make_shared<Runtime::ObjectList<Logging::ILogHandlerProvider>>();
        providers->Append(Runtime::Detail::ToObject(std::make_shared<Provider>(_handler)));
        factory = std::make_shared<Logging::DefaultLoggerFactory>(
            providers,
            std::make_shared<DefaultEnvironment>(std::nullopt, std::nullopt, environment,
                                                 RuntimePlatform::LinuxPlayer),
            nullptr);
    }

    const std::vector<LogLine>& Lines() const { return _handler->lines; }
    /// How many lines of `type` contain `text`.
    int Count(Logging::LogType type, const std::string& text) const
    {
        int count = 0;
        for (const LogLine& line : _handler->lines)
        {
            count += line.type == type && line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Logging::DefaultLoggerFactory> factory;

private:
    class Provider final : public Runtime::Object, public Logging::ILogHandlerProvider
    {
    public:
        explicit Provider(std::shared_ptr<FakeEngineHost::Output> handler) : _handler(std::move(handler)) {}
        Logging::LogHandlerInfo CreateLogHandler() override
        {
            return {_handler, false, "{0}: ", std::nullopt};
        }

    private:
        std::shared_ptr<FakeEngineHost::Output> _handler;
    };

    std::shared_ptr<FakeEngineHost::Output> _handler = std::make_shared<FakeEngineHost::Output>();
};

} // namespace Dunmarrow::Corvex::Testing
