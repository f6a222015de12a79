#include "engine/core/log.h"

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
    std::string text = Describe(error);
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
    std::cerr << '[' << TypeName(type) << "] " << message << '\n';
    if (s_file && *s_file)
    {
        *s_file << '[' << TypeName(type) << "] " << message << '\n';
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

const char* Log::TypeName(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

std::string Log::Describe(const std::exception_ptr& error)
{
    if (!error)
    {
        return "unknown error";
    }
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& failure)
    {
        return failure.what();
    }
    catch (...)
    {
        return "unknown error";
    }
}

} // namespace Engine
