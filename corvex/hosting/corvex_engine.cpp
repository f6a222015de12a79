#include "corvex/hosting/corvex_engine.h"

#include "corvex/logging/default_log_output.h"
#include "corvex/logging/handler_logger.h"

#include <cstdlib>
#include <utility>

namespace Dunmarrow::Corvex
{

namespace
{

/// The host used when no engine has installed one: tools and tests without a frame loop.
class StandaloneEngineHost final : public ICorvexEngineHost
{
public:
    RuntimePlatform Platform() const override { return RuntimePlatform::LinuxPlayer; }
    bool IsEditor() const override { return false; }
    bool IsDevelopmentBuild() const override { return false; }
    std::string PersistentDataPath() const override
    {
        if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0')
        {
            return std::string(dataHome) + "/Dunmarrow/Tarn";
        }
        const char* home = std::getenv("HOME");
        return std::string(home != nullptr ? home : ".") + "/.local/share/Dunmarrow/Tarn";
    }
    std::string ApplicationIdentifier() const override { return "com.dunmarrow.tarn"; }
    std::string ProductName() const override { return "Tarn"; }
    std::shared_ptr<Logging::ILogHandler> DefaultLogHandler() const override { return _output; }
    Runtime::Event<>& Quitting() override { return _quitting; }

private:
    std::shared_ptr<Logging::ILogHandler> _output = std::make_shared<Logging::DefaultLogOutput>();
    Runtime::Event<> _quitting;
};

/// Hands every message to whichever host is installed at the time of the call.
class CurrentHostLogHandler final : public Logging::ILogHandler
{
public:
    void LogFormat(Logging::LogType type, const Runtime::Object* context, std::string_view format,
                   std::span<const std::string> arguments) override
    {
        CorvexEngine::Host().DefaultLogHandler()->LogFormat(type, context, format, arguments);
    }
    void LogException(const std::exception_ptr& error, const Runtime::Object* context) override
    {
        CorvexEngine::Host().DefaultLogHandler()->LogException(error, context);
    }
};

// Leaked on purpose: services log during static destruction at process exit.
std::shared_ptr<ICorvexEngineHost>& InstalledHost()
{
    static auto* s_host = new std::shared_ptr<ICorvexEngineHost>();
    return *s_host;
}

const std::shared_ptr<ICorvexEngineHost>& StandaloneHost()
{
    static auto* s_host = new std::shared_ptr<ICorvexEngineHost>(std::make_shared<StandaloneEngineHost>());
    return *s_host;
}

} // namespace

std::shared_ptr<ICorvexEngineHost> CorvexEngine::CurrentHost()
{
    const auto& installed = InstalledHost();
    return installed != nullptr ? installed : StandaloneHost();
}

void CorvexEngine::SetHost(std::shared_ptr<ICorvexEngineHost> host)
{
    InstalledHost() = std::move(host);
}

const std::shared_ptr<Logging::ILogger>& CorvexEngine::DefaultLogger()
{
    static auto* s_logger = new std::shared_ptr<Logging::ILogger>(
        std::make_shared<Logging::HandlerLogger>(std::make_shared<CurrentHostLogHandler>()));
    return *s_logger;
}

} // namespace Dunmarrow::Corvex
