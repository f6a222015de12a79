#include "corvex/logging/default_log_output.h"

#include "corvex/logging/composite_format.h"
#include "runtime/errors.h"

#include <filesystem>
#include <system_error>

namespace Dunmarrow::Corvex::Logging
{

DefaultLogOutput::DefaultLogOutput(std::optional<std::string> logFile)
{
    if (!logFile.has_value())
    {
        return;
    }
    const std::filesystem::path path(*logFile);
    std::error_code ignored;
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    _file = std::fopen(path.c_str(), "a");
    if (_file == nullptr)
    {
        std::fprintf(stderr, "[Warning] Cannot open the log file '%s'; logging to standard error only.\n",
                     path.c_str());
    }
}

DefaultLogOutput::~DefaultLogOutput()
{
    if (_file != nullptr)
    {
        std::fclose(_file);
    }
}

void DefaultLogOutput::LogFormat(LogType type, const Runtime::Object*, std::string_view format,
                                 std::span<const std::string> arguments)
{
    WriteLine(type, CompositeFormatOrRaw(format, arguments));
}

void DefaultLogOutput::LogException(const std::exception_ptr& error, const Runtime::Object*)
{
    WriteLine(LogType::Exception, Runtime::DescribeException(error));
}

void DefaultLogOutput::WriteLine(LogType type, const std::string& text)
{
    const std::string line = Runtime::FormatLogLine(type, text) + "\n";
    std::fputs(line.c_str(), stderr);
    if (_file != nullptr)
    {
        std::fputs(line.c_str(), _file);
        std::fflush(_file);
    }
}

} // namespace Dunmarrow::Corvex::Logging
