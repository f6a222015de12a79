#include "runtime/cancellation.h"

#include "runtime/errors.h"

#include <mutex>
#include <utility>

namespace Runtime
{
namespace Detail
{

class CancellationState : public std::enable_shared_from_this<CancellationState>
{
public:
    bool IsCancellationRequested() const
    {
        std::lock_guard lock(_mutex);
        return _canceled;
    }

    bool IsDisposed() const
    {
        std::lock_guard lock(_mutex);
        return _disposed;
    }

    // Returns 0 when the callback ran at once.
    uint64_t Register(std::function<void()> callback)
    {
        {
            std::lock_guard lock(_mutex);
            if (!_canceled)
            {
                const uint64_t id = _nextId++;
                _callbacks.emplace_back(id, std::move(callback));
                return id;
            }
        }
        callback();
        return 0;
    }

    void Unregister(uint64_t id)
    {
        std::function<void()> dropped;
        std::lock_guard lock(_mutex);
        for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it)
        {
            if (it->first == id)
            {
                dropped = std::move(it->second);
                _callbacks.erase(it);
                return;
            }
        }
    }

    void Cancel()
    {
        std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
        {
            std::lock_guard lock(_mutex);
            if (_canceled)
            {
                return;
            }
            _canceled = true;
            callbacks.swap(_callbacks);
        }
        CancelTimer();
        std::exception_ptr firstError;
        for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it)
        {
            try
            {
                it->second();
            }
            catch (...)
            {
                if (!firstError)
                {
                    firstError = std::current_exception();
                }
            }
        }
        if (firstError)
        {
            std::rethrow_exception(firstError);
        }
    }

    void SetTimer(MainThreadDispatcher::TimerId timer)
    {
        CancelTimer();
        std::lock_guard lock(_mutex);
        _timer = timer;
    }

    void CancelTimer()
    {
        MainThreadDispatcher::TimerId timer = 0;
        {
            std::lock_guard lock(_mutex);
            timer = std::exchange(_timer, 0);
        }
        if (timer != 0)
        {
            MainThreadDispatcher::Instance().CancelTimer(timer);
        }
    }

    void AddLink(CancellationTokenRegistration link)
    {
        std::lock_guard lock(_mutex);
        _links.push_back(std::move(link));
    }

    void Dispose()
    {
        std::vector<CancellationTokenRegistration> links;
        {
            std::lock_guard lock(_mutex);
            if (_disposed)
            {
                return;
            }
            _disposed = true;
            links.swap(_links);
        }
        CancelTimer();
        for (auto& link : links)
        {
            link.Dispose();
        }
    }

private:
    mutable std::mutex _mutex;
    bool _canceled = false;
    bool _disposed = false;
    uint64_t _nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> _callbacks;
    std::vector<CancellationTokenRegistration> _links;
    MainThreadDispatcher::TimerId _timer = 0;
};

} // namespace Detail

void CancellationTokenRegistration::Dispose()
{
    if (auto state = _state.lock(); state && _id != 0)
    {
        state->Unregister(_id);
    }
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const
{
    return _state && _state->IsCancellationRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
    {
        throw OperationCanceledException();
    }
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const
{
    if (!_state)
    {
        return {};
    }
    const uint64_t id = _state->Register(std::move(callback));
    return {_state, id};
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens)
{
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens)
{
    CancellationTokenSource linked;
    // The link holds the child weakly so that a parent that lives long does not keep it alive.
    std::weak_ptr<Detail::CancellationState> child = linked._state;
    for (const auto& token : tokens)
    {
        linked._state->AddLink(token.Register(
            [child]
            {
                if (auto state = child.lock())
                {
                    state->Cancel();
                }
            }));
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const
{
    return CancellationToken(_state);
}

bool CancellationTokenSource::IsCancellationRequested() const
{
    return _state->IsCancellationRequested();
}

void CancellationTokenSource::Cancel() const
{
    if (_state->IsDisposed())
    {
        throw ObjectDisposedException("CancellationTokenSource",
                                      "The CancellationTokenSource has been disposed.");
    }
    _state->Cancel();
}

void CancellationTokenSource::CancelAfter(TimeSpan delay) const
{
    if (_state->IsDisposed())
    {
        throw ObjectDisposedException("CancellationTokenSource",
                                      "The CancellationTokenSource has been disposed.");
    }
    std::weak_ptr<Detail::CancellationState> weak = _state;
    _state->SetTimer(MainThreadDispatcher::Instance().Schedule(delay,
                                                               [weak]
                                                               {
                                                                   if (auto state = weak.lock())
                                                                   {
                                                                       state->Cancel();
                                                                   }
                                                               }));
}

void CancellationTokenSource::Dispose() const
{
    _state->Dispose();
}

} // namespace Runtime
