#pragma once

#include "engine/core/routine.h"
#include "engine/core/time_mode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

class Component;

/// Runs the timed routines and scheduled calls of a scene's components once per frame, after the
/// per-frame hooks. Components reach it through `StartRoutine`/`Invoke`; the scene stops a component's
/// routines when its object is deactivated and drops everything of a component when it is destroyed.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);

    /// `rateSeconds` < 0 makes a one-shot call.
    ScheduledCallId Schedule(Component& owner, float delaySeconds, float rateSeconds,
                             std::function<void()> call, TimeMode mode);
    void Cancel(ScheduledCallId id);
    void CancelAllOf(const Component& owner);

    /// Resumes due routines, then runs due calls.
    void Run();
    /// Drops everything without running it.
    void Clear();

    size_t RoutineCount() const { return _routines.size(); }
    size_t CallCount() const { return _calls.size(); }

private:
    struct RoutineEntry
    {
        RoutineId id = 0;
        const Component* owner = nullptr;
        Routine::Handle handle;
        double deadline = 0.0;
        int64_t startFrame = 0;
        bool running = false;
        bool finished = false;
    };
    struct CallEntry
    {
        ScheduledCallId id = 0;
        const Component* owner = nullptr;
        double due = 0.0;
        float rate = -1.0f;
        TimeMode mode = TimeMode::Scaled;
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(RoutineEntry& entry);
    bool IsDue(RoutineEntry& entry, int64_t frame);
    void Finish(RoutineEntry& entry);
    void RemoveFinished();

    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    std::vector<std::unique_ptr<CallEntry>> _calls;
    uint64_t _nextId = 1;
    int _running = 0;
};

} // namespace Engine
