#include "engine/core/log.h"

#include "runtime/errors.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace Engine
{
namespace
{
Log::Handler s_handler;
std::unique_ptr<std::ofstream> s_file;
} // namespace

void Log::Message(std::string_view message)
{
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogType::Error, message);
}

void Log::Exception(const std::exception_ptr& error, std::string_view context)
{
    std::string text = Runtime::DescribeException(error);
    if (!context.empty())
    {
        text = std::string(context) + ": " + text;
    }
    Write(LogType::Exception, text);
}

void Log::Write(LogType type, std::string_view message)
{
    if (s_handler)
    {
        s_handler(type, message);
        return;
    }
    DefaultHandler(type, message);
}

Log::Handler Log::SetHandler(Handler handler)
{
    Handler previous = std::move(s_handler);
    s_handler = std::move(handler);
    return previous;
}

void Log::DefaultHandler(LogType type, std::string_view message)
{
    const std::string line = Runtime::FormatLogLine(type, message);
    std::cerr << line << '\n';
    if (s_file && *s_file)
    {
        *s_file << line << '\n';
        s_file->flush();
    }
}

void Log::SetLogFile(const std::string& path)
{
    s_file.reset();
    if (!path.empty())
    {
        s_file = std::make_unique<std::ofstream>(path, std::ios::app);
        if (!*s_file)
        {
            std::cerr << "[Warning] cannot open the log file " << path << '\n';
            s_file.reset();
        }
    }
}

} // namespace Engine
