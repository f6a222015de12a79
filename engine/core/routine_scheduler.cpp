#include "engine/core/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Waits are given in float seconds; a wait counts as over within this much of its end.
constexpr double TIME_TOLERANCE = 1e-5;

double Now(TimeMode mode)
{
    return mode == TimeMode::Scaled ? Time::CurrentTime() : Time::UnscaledTime();
}

std::string OwnerContext(const Component* owner, const char* what)
{
    std::string name = owner != nullptr && owner->IsAlive() ? owner->GetSceneObject().Name() : std::string();
    return std::string(what) + " of a component on \"" + name + "\"";
}
} // namespace

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine)
{
    Routine::Handle handle = routine.Release();
    if (!handle)
    {
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextId++;
    entry->owner = &owner;
    entry->handle = handle;
    RoutineEntry& started = *entry;
    _routines.push_back(std::move(entry));
    const RoutineId id = started.id;
    // A routine runs synchronously until its first wait, like a plain call.
    Resume(started);
    if (_running == 0)
    {
        RemoveFinished();
    }
    return id;
}

void RoutineScheduler::Resume(RoutineEntry& entry)
{
    entry.running = true;
    ++_running;
    entry.handle.resume();
    --_running;
    entry.running = false;
    auto& promise = entry.handle.promise();
    if (promise.error)
    {
        Log::Exception(promise.error, OwnerContext(entry.owner, "Routine"));
        entry.finished = true;
    }
    if (entry.handle.done())
    {
        entry.finished = true;
    }
    if (!entry.finished)
    {
        entry.startFrame = Time::FrameCount();
        if (promise.waitKind == Routine::WaitKind::ScaledSeconds)
        {
            entry.deadline = Time::CurrentTime() + promise.waitSeconds;
        }
        else if (promise.waitKind == Routine::WaitKind::UnscaledSeconds)
        {
            entry.deadline = Time::UnscaledTime() + promise.waitSeconds;
        }
    }
}

bool RoutineScheduler::IsDue(RoutineEntry& entry, int64_t frame)
{
    if (frame <= entry.startFrame)
    {
        return false;
    }
    auto& promise = entry.handle.promise();
    switch (promise.waitKind)
    {
    case Routine::WaitKind::NextFrame:
        return true;
    case Routine::WaitKind::ScaledSeconds:
        return Time::CurrentTime() + TIME_TOLERANCE >= entry.deadline;
    case Routine::WaitKind::UnscaledSeconds:
        return Time::UnscaledTime() + TIME_TOLERANCE >= entry.deadline;
    case Routine::WaitKind::Frames:
        return frame >= entry.startFrame + promise.waitFrames;
    case Routine::WaitKind::Until:
        try
        {
            return !promise.waitCondition || promise.waitCondition();
        }
        catch (...)
        {
            Log::Exception(std::current_exception(), OwnerContext(entry.owner, "WaitUntil condition"));
            entry.finished = true;
            return false;
        }
    }
    return false;
}

void RoutineScheduler::Stop(RoutineId id)
{
    for (auto& entry : _routines)
    {
        if (entry->id == id)
        {
            entry->finished = true;
        }
    }
    if (_running == 0)
    {
        RemoveFinished();
    }
}

void RoutineScheduler::StopAllOf(const Component& owner)
{
    bool any = false;
    for (auto& entry : _routines)
    {
        if (entry->owner == &owner)
        {
            entry->finished = true;
            any = true;
        }
    }
    if (any && _running == 0)
    {
        RemoveFinished();
    }
}

ScheduledCallId RoutineScheduler::Schedule(Component& owner, float delaySeconds, float rateSeconds,
                                           std::function<void()> call, TimeMode mode)
{
    auto entry = std::make_unique<CallEntry>();
    entry->id = _nextId++;
    entry->owner = &owner;
    entry->due = Now(mode) + std::max(delaySeconds, 0.0f);
    entry->rate = rateSeconds;
    entry->mode = mode;
    entry->call = std::move(call);
    const ScheduledCallId id = entry->id;
    _calls.push_back(std::move(entry));
    return id;
}

void RoutineScheduler::Cancel(ScheduledCallId id)
{
    for (auto& entry : _calls)
    {
        if (entry->id == id)
        {
            entry->cancelled = true;
        }
    }
}

void RoutineScheduler::CancelAllOf(const Component& owner)
{
    for (auto& entry : _calls)
    {
        if (entry->owner == &owner)
        {
            entry->cancelled = true;
        }
    }
}

void RoutineScheduler::Run()
{
    const int64_t frame = Time::FrameCount();
    ++_running;
    // Routines started during this pass wait for the next frame.
    const size_t routineCount = _routines.size();
    for (size_t i = 0; i < routineCount; ++i)
    {
        RoutineEntry& entry = *_routines[i];
        if (!entry.finished && IsDue(entry, frame) && !entry.finished)
        {
            Resume(entry);
        }
    }
    const size_t callCount = _calls.size();
    for (size_t i = 0; i < callCount; ++i)
    {
        CallEntry& entry = *_calls[i];
        if (entry.cancelled || Now(entry.mode) + TIME_TOLERANCE < entry.due)
        {
            continue;
        }
        if (entry.rate < 0.0f)
        {
            entry.cancelled = true;
        }
        else
        {
            entry.due = std::max(entry.due + entry.rate, Now(entry.mode));
        }
        // The call may schedule more calls, which reallocates the list; keep the callable alive.
        const std::function<void()> call = entry.call;
        try
        {
            call();
        }
        catch (...)
        {
            Log::Exception(std::current_exception(), OwnerContext(_calls[i]->owner, "Scheduled call"));
        }
    }
    --_running;
    RemoveFinished();
    std::erase_if(_calls, [](const auto& entry) { return entry->cancelled; });
}

void RoutineScheduler::RemoveFinished()
{
    auto firstFinished = std::stable_partition(_routines.begin(), _routines.end(),
                                               [](const auto& entry) { return !entry->finished; });
    for (auto it = firstFinished; it != _routines.end(); ++it)
    {
        (*it)->handle.destroy();
    }
    _routines.erase(firstFinished, _routines.end());
}

void RoutineScheduler::Clear()
{
    for (auto& entry : _routines)
    {
        entry->finished = true;
    }
    for (auto& entry : _calls)
    {
        entry->cancelled = true;
    }
    if (_running == 0)
    {
        RemoveFinished();
        _calls.clear();
    }
}

} // namespace Engine
