#pragma once

#include "runtime/main_thread_dispatcher.h"
#include "runtime/time_span.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Runtime
{

namespace Detail
{
class CancellationState;
}

/// A registration made with `CancellationToken::Register`; `Dispose` withdraws the callback if it
/// has not run yet. Dropping the registration without disposing it keeps the callback registered.
class CancellationTokenRegistration
{
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state, uint64_t id)
        : _state(std::move(state)), _id(id)
    {
    }
    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> _state;
    uint64_t _id = 0;
};

/// The consumer side of cancellation. The default token can never be cancelled.
class CancellationToken
{
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return _state != nullptr; }
    bool IsCancellationRequested() const;
    /// Throws `OperationCanceledException` once cancellation is requested.
    void ThrowIfCancellationRequested() const;

    /// Calls `callback` synchronously on the thread that cancels, or at once on this thread when
    /// cancellation has already been requested.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

/// Signals cancellation to the tokens it hands out. Copies share one source.
class CancellationTokenSource
{
public:
    CancellationTokenSource();

    /// A source that is cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;

    /// Requests cancellation and runs the registered callbacks, most recent first. Later calls do
    /// nothing. Throws `ObjectDisposedException` after `Dispose`.
    void Cancel() const;
    /// Cancels after `delay` by the main-thread dispatcher's clock, replacing an earlier timer.
    void CancelAfter(TimeSpan delay) const;
    /// Stops the timer and the links to parent tokens; tokens already handed out keep their state.
    void Dispose() const;

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Runtime
