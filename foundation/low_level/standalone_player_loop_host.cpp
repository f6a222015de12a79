#include "foundation/low_level/standalone_player_loop_host.h"

#include "runtime/errors.h"
#include "runtime/frame_loop_phases.h"
#include "runtime/log_type.h"

#include <cstdio>
#include <string>

namespace Dunmarrow::LowLevel
{
namespace
{

void WriteLine(Runtime::LogType type, std::string_view message)
{
    std::fprintf(stderr, "%s\n", Runtime::FormatLogLine(type, message).c_str());
}

} // namespace

StandalonePlayerLoopHost::StandalonePlayerLoopHost()
    : _loop(Runtime::PhaseTree(),
            [this](const Runtime::FrameLoopStep&, const std::exception_ptr& error) { LogException(error); })
{
}

double StandalonePlayerLoopHost::RealtimeSinceStartup() const
{
    if (_realtime)
    {
        return *_realtime;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double StandalonePlayerLoopHost::Time() const
{
    return _time ? *_time : RealtimeSinceStartup();
}

void StandalonePlayerLoopHost::LogWarning(std::string_view message)
{
    WriteLine(Runtime::LogType::Warning, message);
}

void StandalonePlayerLoopHost::LogError(std::string_view message)
{
    WriteLine(Runtime::LogType::Error, message);
}

void StandalonePlayerLoopHost::LogException(const std::exception_ptr& error)
{
    WriteLine(Runtime::LogType::Exception, Runtime::DescribeException(error));
}

} // namespace Dunmarrow::LowLevel
