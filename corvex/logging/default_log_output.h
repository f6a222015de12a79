#pragma once

#include "corvex/logging/log_handler.h"
#include "runtime/type_info.h"

#include <cstdio>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Logging
{

/// The engine's default log output as a handler: one line per message, "[Type] text", on standard
/// error and, when a log file is given, appended to that file. A format error in a message is written
/// as the raw format rather than lost.
class DefaultLogOutput final : public Runtime::Object, public ILogHandler
{
public:
    /// `logFile`: the file to append to (its folder is created); none for standard error only.
    explicit DefaultLogOutput(std::optional<std::string> logFile = std::nullopt);
    ~DefaultLogOutput() override;
    DefaultLogOutput(const DefaultLogOutput&) = delete;
    DefaultLogOutput& operator=(const DefaultLogOutput&) = delete;

    void LogFormat(LogType type, const Runtime::Object* context, std::string_view format,
                   std::span<const std::string> arguments) override;
    void LogException(const std::exception_ptr& error, const Runtime::Object* context) override;

private:
    void WriteLine(LogType type, const std::string& text);

    std::FILE* _file = nullptr;
};

} // namespace Dunmarrow::Corvex::Logging
