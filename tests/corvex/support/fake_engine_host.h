#pragma once

#include "corvex/hosting/corvex_engine.h"
#include "corvex/logging/composite_format.h"
#include "runtime/errors.h"

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Testing
{

/// One line as the engine's log output received it.
struct LogLine
{
    Logging::LogType type;
    std::string text;
};

/// An engine host whose facts a test sets and whose log output a test reads.
class FakeEngineHost final : public ICorvexEngineHost
{
public:
    class Output final : public Logging::ILogHandler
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
        std::vector<LogLine> lines;
    };

    RuntimePlatform Platform() const override { return platform; }
    bool IsEditor() const override { return isEditor; }
    bool IsDevelopmentBuild() const override { return isDevelopmentBuild; }
    std::string PersistentDataPath() const override { return persistentDataPath; }
    std::string ApplicationIdentifier() const override { return applicationIdentifier; }
    std::string ProductName() const override { return productName; }
    std::shared_ptr<Logging::ILogHandler> DefaultLogHandler() const override { return output; }
    Runtime::Event<>& Quitting() override { return quitting; }

    /// The lines written so far.
    const std::vector<LogLine>& Lines() const { return output->lines; }
    /// Whether a line of `type` contains `text`.
    bool HasLine(Logging::LogType type, const std::string& text) const
    {
        for (const LogLine& line : output->lines)
        {
            if (line.type == type && line.text.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
    size_t CountLines(const std::string& text) const
    {
        size_t count = 0;
        for (const LogLine& line : output->lines)
        {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool isEditor = false;
    bool isDevelopmentBuild = false;
    std::string persistentDataPath = "/tmp/tarn-corvex-tests";
    std::string applicationIdentifier = "com.dunmarrow.tarn";
    std::string productName = "Tarn";
    std::shared_ptr<Output> output = std::make_shared<Output>();
    Runtime::Event<> quitting;
};

/// Installs a fresh fake engine host for the life of a test.
class ScopedEngineHost
{
public:
    ScopedEngineHost() : _host(std::make_shared<FakeEngineHost>()) { CorvexEngine::SetHost(_host); }
    ~ScopedEngineHost() { CorvexEngine::SetHost(nullptr); }
    ScopedEngineHost(const ScopedEngineHost&) = delete;
    ScopedEngineHost& operator=(const ScopedEngineHost&) = delete;

    FakeEngineHost& operator*() const { return *_host; }
    FakeEngineHost* operator->() const { return _host.get(); }

private:
    std::shared_ptr<FakeEngineHost> _host;
};

} // namespace Dunmarrow::Corvex::Testing
