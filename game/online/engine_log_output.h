#pragma once

#include "corvex/logging/log_handler.h"
#include "runtime/object.h"

namespace ProjectTarn::Corvex
{

/// The engine's log as the framework's log output: every message becomes one line of `Engine::Log`
/// with the same type. A message whose format is malformed is written as its raw format rather than
/// lost; a failure is written as an exception line with its error type and message.
class EngineLogOutput final : public Runtime::Object, public Dunmarrow::Corvex::Logging::ILogHandler
{
public:
    void LogFormat(Dunmarrow::Corvex::Logging::LogType type, const Runtime::Object* context,
                   std::string_view format, std::span<const std::string> arguments) override;
    void LogException(const std::exception_ptr& error, const Runtime::Object* context) override;
};

} // namespace ProjectTarn::Corvex
