#include "game/online/engine_log_output.h"

#include "corvex/logging/composite_format.h"
#include "engine/core/log.h"

namespace ProjectTarn::Corvex
{

void EngineLogOutput::LogFormat(Dunmarrow::Corvex::Logging::LogType type, const Runtime::Object*,
                                std::string_view format, std::span<const std::string> arguments)
{
    Engine::Log::Write(type, Dunmarrow::Corvex::Logging::CompositeFormatOrRaw(format, arguments));
}

void EngineLogOutput::LogException(const std::exception_ptr& error, const Runtime::Object*)
{
    Engine::Log::Exception(error);
}

} // namespace ProjectTarn::Corvex
