#include "game/online/engine_log_output.h"

#include "corvex/logging/composite_format.h"
#include "engine/core/log.h"
#include "runtime/errors.h"

namespace ProjectTarn::Corvex
{
namespace
{

using Dunmarrow::Corvex::Logging::LogType;

Engine::LogType ToEngineLogType(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return Engine::LogType::Error;
    case LogType::Assert:
        return Engine::LogType::Assert;
    case LogType::Warning:
        return Engine::LogType::Warning;
    case LogType::Exception:
        return Engine::LogType::Exception;
    case LogType::Log:
        break;
    }
    return Engine::LogType::Log;
}

} // namespace

void EngineLogOutput::LogFormat(LogType type, const Runtime::Object*, std::string_view format,
                                std::span<const std::string> arguments)
{
    std::string text;
    try
    {
        text = Dunmarrow::Corvex::Logging::CompositeFormat(format, arguments);
    }
    catch (const Runtime::FormatException&)
    {
        text = std::string(format);
    }
    Engine::Log::Write(ToEngineLogType(type), text);
}

void EngineLogOutput::LogException(const std::exception_ptr& error, const Runtime::Object*)
{
    Engine::Log::Write(Engine::LogType::Exception, Runtime::DescribeException(error));
}

} // namespace ProjectTarn::Corvex
