#pragma once

#include "foundation/pause_state_changed_event.h"
#include "runtime/cancellation.h"
#include "runtime/object.h"
#include "runtime/task.h"

#include <memory>

namespace Dunmarrow
{

/// The process-wide pause state with asynchronous pause and resume and three change notifications.
/// The state changes only when `SetPauseStateAsync` yields the new state, so a subclass may make the
/// change asynchronous or refuse it. Managers are always held by `std::shared_ptr`; a pending change
/// keeps its manager alive. Handler lists may be changed from any thread; pausing and resuming, and the
/// notifications they raise, happen on the thread that runs them.
class PauseManager : public Runtime::Object, public std::enable_shared_from_this<PauseManager>
{
public:
    ~PauseManager() override = default;

    /// The current manager, created at first use.
    static const std::shared_ptr<PauseManager>& Current();
    /// Makes `manager` the current one; null installs a fresh manager.
    static void SetCurrentPauseManager(std::shared_ptr<PauseManager> manager);

    /// Raised after every change, before `Paused` or `Resumed`.
    PauseStateChangedEvent PauseStateChanged;
    PauseStateChangedEvent Paused;
    PauseStateChangedEvent Resumed;

    bool IsPaused() const { return _isPaused; }

    /// Pauses unless already paused (then true at once, without notifying). A failure of the change is
    /// logged and leaves the state; a cancellation reaches the caller. Yields the new `IsPaused`.
    Runtime::Task<bool> PauseAsync(std::shared_ptr<Runtime::Object> context = nullptr,
                                   Runtime::CancellationToken token = {});
    /// The mirror image of `PauseAsync`: false at once when not paused.
    Runtime::Task<bool> ResumeAsync(std::shared_ptr<Runtime::Object> context = nullptr,
                                    Runtime::CancellationToken token = {});
    /// `PauseAsync` without waiting and without a token.
    void Pause(std::shared_ptr<Runtime::Object> context = nullptr);
    /// `ResumeAsync` without waiting and without a token.
    void Resume(std::shared_ptr<Runtime::Object> context = nullptr);

    /// Makes the change; yields the state now in force. The default completes at once with `isPaused`.
    virtual Runtime::Task<bool> SetPauseStateAsync(bool isPaused, std::shared_ptr<Runtime::Object> context,
                                                   Runtime::CancellationToken token);

private:
    static Runtime::Task<bool> ChangeAsync(std::shared_ptr<PauseManager> self, bool pause,
                                           std::shared_ptr<Runtime::Object> context,
                                           Runtime::CancellationToken token);
    void OnPauseStateChanged(const std::shared_ptr<Runtime::Object>& context);
    void Raise(const PauseStateChangedEvent& notification, const std::shared_ptr<Runtime::Object>& context);

    bool _isPaused = false;
};

} // namespace Dunmarrow
