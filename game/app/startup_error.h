#pragma once

#include "game/app/app_options.h"
#include "runtime/errors.h"

#include <string>

namespace ProjectTarn
{

/// A reason `tarn` cannot start, and the exit code (`Code()`) it ends with. `Message()` is the one line the
/// player sees.
class StartupError : public Runtime::Exception
{
public:
    StartupError(std::string message, int exitCode)
        : Runtime::Exception(std::move(message)), _exitCode(exitCode)
    {
    }
    int Code() const noexcept { return _exitCode; }
    std::string_view TypeName() const noexcept override { return "StartupError"; }

private:
    int _exitCode;
};

/// A switch whose value the game refuses once its content is known (`--battle` beyond the last level).
class SwitchError : public StartupError
{
public:
    explicit SwitchError(std::string message)
        : StartupError(std::move(message), ProjectTarn::ExitCode::BAD_INPUT)
    {
    }
};

} // namespace ProjectTarn
