#pragma once

#include "corvex/configuration/option.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/logging/composite_format.h"
#include "corvex/logging/default_logger_factory.h"
#include "corvex/logging/log_handler.h"
#include "corvex/logging/log_handler_provider.h"
#include "runtime/errors.h"
#include "runtime/type_info_collections.h"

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
    struct Line
    {
        Logging::LogType type;
        std::string text;
    };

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

    const std::vector<Line>& Lines() const { return _handler->lines; }
    /// How many lines of `type` contain `text`.
    int Count(Logging::LogType type, const std::string& text) const
    {
        int count = 0;
        for (const Line& line : _handler->lines)
        {
            count += line.type == type && line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Logging::DefaultLoggerFactory> factory;

private:
    class Handler final : public Runtime::Object, public Logging::ILogHandler
    {
    public:
        void LogFormat(Logging::LogType type, const Runtime::Object*, std::string_view format,
                       std::span<const std::string> arguments) override
        {
            lines.push_back({type, Logging::CompositeFormat(format, arguments)});
        }
        void LogException(const std::exception_ptr& error, const Runtime::Object*) override
        {
            lines.push_back({Logging::LogType::Exception, Runtime::DescribeException(error)});
        }
        std::vector<Line> lines;
    };

    class Provider final : public Runtime::Object, public Logging::ILogHandlerProvider
    {
    public:
        explicit Provider(std::shared_ptr<Handler> handler) : _handler(std::move(handler)) {}
        Logging::LogHandlerInfo CreateLogHandler() override
        {
            return {_handler, false, "{0}: ", std::nullopt};
        }

    private:
        std::shared_ptr<Handler> _handler;
    };

    std::shared_ptr<Handler> _handler = std::make_shared<Handler>();
};

} // namespace Dunmarrow::Corvex::Testing
