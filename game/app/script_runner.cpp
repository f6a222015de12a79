#include "game/app/script_runner.h"

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "game/app/scene_dump.h"
#include "game/online/ads_manager.h"
#include "game/online/tarn_corvex_host.h"
#include "runtime/date_time_offset.h"

#include <cmath>
#include <fstream>

namespace ProjectTarn
{
namespace
{

using Kind = ScriptCommand::Kind;
using Engine::Input;
using Engine::Vector2;

/// Frames a scripted drag takes between its press and its release.
constexpr int DRAG_STEPS = 10;
/// The longest an `await-log` or `await-backend` waits, in real time, before it fails the script.
constexpr std::chrono::seconds AWAIT_LIMIT{60};

Vector2 FromPicture(double x, double y)
{
    return {static_cast<float>(x), static_cast<float>(Engine::Screen::Height()) - static_cast<float>(y)};
}

} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost host)
    : _commands(std::move(commands)), _host(std::move(host))
{
    for (const ScriptCommand& command : _commands)
    {
        if (command.kind == Kind::AwaitLog)
        {
            _logSeen.emplace(command.text, 0);
        }
    }
    if (_logSeen.empty())
    {
        return;
    }
    _logCaptured = true;
    _previousLog = Engine::Log::SetHandler(
        [this](Engine::LogType type, std::string_view line)
        {
            for (auto& [text, seen] : _logSeen)
            {
                if (line.find(text) != std::string_view::npos)
                {
                    ++seen;
                }
            }
            if (_previousLog)
            {
                _previousLog(type, line);
            }
            else
            {
                Engine::Log::DefaultHandler(type, line);
            }
        });
}

ScriptRunner::~ScriptRunner()
{
    if (_logCaptured)
    {
        Engine::Log::SetHandler(_previousLog);
    }
    if (_clockOffsetSeconds != 0.0)
    {
        Runtime::DateTimeOffset::SetClock({});
    }
}

void ScriptRunner::MoveClock(double seconds)
{
    _clockOffsetSeconds += seconds;
    const auto offset = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(_clockOffsetSeconds));
    Runtime::DateTimeOffset::SetClock(
        [offset]
        {
            const auto now = std::chrono::system_clock::now() + offset;
            return Runtime::DateTimeOffset::FromUnixTimeMilliseconds(
                std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
        });
}

bool ScriptRunner::LogSeen(const ScriptCommand& command) const
{
    return _logSeen.at(command.text) >= _logAwaited.at(command.text);
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& why)
{
    _error = "script line " + std::to_string(command.line) + " (" + command.source + "): " + why;
    _state = State::Failed;
    return false;
}

bool ScriptRunner::TargetPoint(const ScriptCommand& command, const std::string& path, bool mustReceive,
                               Vector2& point)
{
    Engine::SceneObject* target = FindByPath(path);
    if (target == nullptr)
    {
        return Fail(command, "there is no object " + path);
    }
    const auto* rect = target->GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
    {
        return Fail(command, path + " is not a UI object");
    }
    point = rect->ScreenCenter();
    if (!mustReceive)
    {
        return true;
    }
    if (!target->ActiveInHierarchy())
    {
        return Fail(command, path + " is not active");
    }
    if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(Engine::Screen::Width()) ||
        point.y > static_cast<float>(Engine::Screen::Height()))
    {
        return Fail(command, path + " is off the screen");
    }
    Engine::SceneObject* hit = Engine::EventSystem::Raycast(point);
    if (hit == nullptr)
    {
        return Fail(command, path + " does not take pointer input");
    }
    if (!hit->IsChildOf(*target))
    {
        return Fail(command, path + " is covered by " + PathOf(*hit));
    }
    return true;
}

void ScriptRunner::WaitSeconds(double seconds)
{
    _until = Engine::Time::UnscaledTime() + seconds;
}

bool ScriptRunner::Begin(const ScriptCommand& command)
{
    _phase = 0;
    switch (command.kind)
    {
    case Kind::Tap:
    case Kind::Press:
    case Kind::Hold:
        if (!TargetPoint(command, command.text, true, _point))
        {
            return false;
        }
        Input::PushMouseButton(0, true, _point);
        if (command.kind == Kind::Hold)
        {
            WaitSeconds(command.numbers[0]);
        }
        return true;
    case Kind::Release:
        if (!TargetPoint(command, command.text, false, _point))
        {
            return false;
        }
        Input::PushMouseButton(0, false, _point);
        return true;
    case Kind::TapWorld:
    {
        const Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr)
        {
            return Fail(command, "there is no camera to tap the world through");
        }
        _point = camera->WorldToScreenPoint(
            {static_cast<float>(command.numbers[0]), static_cast<float>(command.numbers[1])});
        Input::PushMouseButton(0, true, _point);
        return true;
    }
    case Kind::Drag:
        _point = FromPicture(command.numbers[0], command.numbers[1]);
        Input::PushMouseButton(0, true, _point);
        return true;
    case Kind::Wait:
        WaitSeconds(command.numbers[0]);
        return true;
    case Kind::Frames:
        _framesLeft = static_cast<int>(command.numbers[0]);
        return true;
    case Kind::Screenshot:
        if (const std::string error =
                _host.screenshot ? _host.screenshot(command.text) : "no picture to take";
            !error.empty())
        {
            return Fail(command, "cannot write " + command.text + ": " + error);
        }
        return true;
    case Kind::Dump:
    {
        std::ofstream out(command.text, std::ios::binary);
        out << DumpScene() << '\n';
        if (!out)
        {
            return Fail(command, "cannot write " + command.text);
        }
        return true;
    }
    case Kind::Key:
        Input::PushKey(*Input::KeyFromName(command.text), true);
        return true;
    case Kind::Focus:
        if (!_host.focus)
        {
            return Fail(command, "there is no window whose focus could change");
        }
        _host.focus(command.text == "on");
        return true;
    case Kind::Clock:
        MoveClock(command.numbers[0]);
        return true;
    case Kind::AwaitLog:
        ++_logAwaited[command.text];
        _awaitDeadline = std::chrono::steady_clock::now() + AWAIT_LIMIT;
        return true;
    case Kind::Ad:
    {
        Core::AdsManager* ads = Core::AdsManager::Instance();
        if (ads == nullptr)
        {
            return Fail(command, "there is no rewarded-video manager in the scene");
        }
        ads->ShowRewardedVideo(*AdOccasion(command.text));
        return true;
    }
    case Kind::AwaitBackend:
        _awaitDeadline = std::chrono::steady_clock::now() + AWAIT_LIMIT;
        return true;
    case Kind::Quit:
        Engine::Application::Quit();
        _state = State::Quit;
        return true;
    }
    return true;
}

bool ScriptRunner::Step(const ScriptCommand& command)
{
    // Called before each frame after the one the command began with; true ends the command.
    ++_phase;
    switch (command.kind)
    {
    case Kind::Tap:
    case Kind::TapWorld:
        if (_phase == 1)
        {
            Input::PushMouseButton(0, false, _point);
            return false;
        }
        return true;
    case Kind::Key:
        if (_phase == 1)
        {
            Input::PushKey(*Input::KeyFromName(command.text), false);
            return false;
        }
        return true;
    case Kind::Hold:
        if (Engine::Time::UnscaledTime() + 1e-6 < _until)
        {
            return false;
        }
        if (_point.x >= 0.0f)
        {
            Input::PushMouseButton(0, false, _point);
            _point.x = -1.0f;
            return false;
        }
        return true;
    case Kind::Drag:
    {
        const Vector2 from = FromPicture(command.numbers[0], command.numbers[1]);
        const Vector2 to = FromPicture(command.numbers[2], command.numbers[3]);
        if (_phase <= DRAG_STEPS)
        {
            Input::PushMouseMove(Vector2::LerpUnclamped(from, to, static_cast<float>(_phase) / DRAG_STEPS));
            return false;
        }
        if (_phase == DRAG_STEPS + 1)
        {
            Input::PushMouseButton(0, false, to);
            return false;
        }
        return true;
    }
    case Kind::Wait:
        return Engine::Time::UnscaledTime() + 1e-6 >= _until;
    case Kind::Frames:
        return --_framesLeft < 0;
    case Kind::AwaitLog:
        if (LogSeen(command))
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > _awaitDeadline)
        {
            Fail(command, "no log line holding \"" + command.text + "\" came within " +
                              std::to_string(AWAIT_LIMIT.count()) + " s");
        }
        return false;
    case Kind::AwaitBackend:
        if (Corvex::TarnCorvexHost::BackendRequestsInFlight() == 0)
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > _awaitDeadline)
        {
            Fail(command, "backend requests were still waiting for answers after " +
                              std::to_string(AWAIT_LIMIT.count()) + " s");
        }
        return false;
    default:
        // Press and release: the one frame that saw the input has run.
        return true;
    }
}

bool ScriptRunner::InputDelivered(const ScriptCommand& command) const
{
    switch (command.kind)
    {
    case Kind::Tap:
    case Kind::TapWorld:
    case Kind::Key:
        return _phase >= 1;
    case Kind::Hold:
        return _point.x < 0.0f;
    case Kind::Drag:
        return _phase > DRAG_STEPS;
    case Kind::Press:
    case Kind::Release:
        return true;
    default:
        return false;
    }
}

const ScriptCommand* ScriptRunner::Pending() const
{
    if (_state != State::Running)
    {
        return nullptr;
    }
    // A command whose last input a frame has seen is done, also when that frame ended the game (a
    // tap on a control that quits).
    const size_t next = _inCommand && InputDelivered(_commands[_next]) ? _next + 1 : _next;
    return next < _commands.size() ? &_commands[next] : nullptr;
}

ScriptRunner::State ScriptRunner::BeforeFrame()
{
    while (_state == State::Running)
    {
        if (_inCommand)
        {
            if (!Step(_commands[_next]))
            {
                return _state;
            }
            _inCommand = false;
            ++_next;
            continue;
        }
        if (_next >= _commands.size())
        {
            _state = State::Finished;
            break;
        }
        const ScriptCommand& command = _commands[_next];
        if (!Begin(command))
        {
            break;
        }
        if (_state == State::Quit)
        {
            break;
        }
        const bool instant =
            command.kind == Kind::Screenshot || command.kind == Kind::Dump || command.kind == Kind::Focus ||
            command.kind == Kind::Clock || command.kind == Kind::Ad ||
            (command.kind == Kind::AwaitBackend && Corvex::TarnCorvexHost::BackendRequestsInFlight() == 0) ||
            (command.kind == Kind::AwaitLog && LogSeen(command)) ||
            (command.kind == Kind::Frames && _framesLeft == 0) ||
            (command.kind == Kind::Wait && command.numbers[0] <= 0.0);
        if (instant)
        {
            ++_next;
            continue;
        }
        _inCommand = true;
        // Frames: this frame is the first of them.
        if (command.kind == Kind::Frames)
        {
            --_framesLeft;
        }
        return _state;
    }
    return _state;
}

} // namespace ProjectTarn
