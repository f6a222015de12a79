#pragma once

#include "engine/core/log.h"
#include "engine/core/vector2.h"
#include "game/app/script.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ProjectTarn
{

/// What a script needs from the program running it.
struct ScriptHost
{
    /// Writes the current frame to a PNG file; returns "" or why it failed.
    std::function<std::string(const std::string& path)> screenshot;
    /// Tells the game that the window gained (true) or lost (false) focus.
    std::function<void(bool hasFocus)> focus;
};

/// Plays a script as a player would, one step before each frame: input commands push pointer or key
/// events that the next frame sees, waits let frames run, screenshots and dumps happen between
/// frames. A command that names a missing object, or one that cannot take the input (inactive, not a
/// UI object, covered by another), fails the script. While a script with `await-log` lines runs, the
/// engine's log passes through the runner, which counts the lines those commands wait for; `clock` moves
/// the process clock (`Runtime::DateTimeOffset`) until the runner is gone. `ad` asks the scene's
/// rewarded-video gate for a video, as a screen's video button does; `await-backend` lets frames run
/// until no backend request waits for its answer.
class ScriptRunner
{
public:
    enum class State
    {
        Running,
        Finished,
        Quit,
        Failed,
    };

    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost host);
    /// Puts the engine's log and the process clock back.
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Does the script's work before the next frame; `Running` while it needs more frames.
    State BeforeFrame();
    /// Why the script failed (names the line).
    const std::string& Error() const { return _error; }
    /// The command still running or next to run; null once the script has finished or quit. A
    /// command whose last input a frame has already seen counts as done.
    const ScriptCommand* Pending() const;

private:
    /// Starts the current command; false when it failed.
    bool Begin(const ScriptCommand& command);
    /// Continues the current command; true when it is done.
    bool Step(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& why);
    /// The screen centre of the UI object at `path` if a tap there reaches it (pixels, origin
    /// bottom-left); otherwise fails the command.
    bool TargetPoint(const ScriptCommand& command, const std::string& path, bool mustReceive,
                     Engine::Vector2& point);
    void WaitSeconds(double seconds);
    /// Moves the process clock `seconds` further from the system clock.
    void MoveClock(double seconds);
    /// Whether every input of the current `command` has been pushed before a frame that ran.
    bool InputDelivered(const ScriptCommand& command) const;
    /// Whether the log has shown the lines the current `await-log` waits for.
    bool LogSeen(const ScriptCommand& command) const;

    std::vector<ScriptCommand> _commands;
    ScriptHost _host;
    size_t _next = 0;
    bool _inCommand = false;
    int _phase = 0;
    int _framesLeft = 0;
    double _until = 0.0;
    Engine::Vector2 _point;
    /// Lines seen so far holding the text of each `await-log`, and how many of them the commands begun
    /// so far have waited for.
    std::map<std::string, int> _logSeen;
    std::map<std::string, int> _logAwaited;
    /// When the current `await-log` or `await-backend` gives up.
    std::chrono::steady_clock::time_point _awaitDeadline;
    Engine::Log::Handler _previousLog;
    bool _logCaptured = false;
    double _clockOffsetSeconds = 0.0;
    std::string _error;
    State _state = State::Running;
};

} // namespace ProjectTarn
