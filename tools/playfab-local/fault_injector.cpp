#include "tools/playfab-local/fault_injector.h"

namespace PlayFabLocal
{
namespace
{

const std::string ANY_OPERATION = "*";

} // namespace

void FaultInjector::Set(const std::string& operation, Fault fault)
{
    {
        std::lock_guard lock{_mutex};
        _faults[operation] = std::move(fault);
        ++_releases[operation];
    }
    _changed.notify_all();
}

void FaultInjector::Clear(const std::string& operation)
{
    {
        std::lock_guard lock{_mutex};
        _faults.erase(operation);
        ++_releases[operation];
    }
    _changed.notify_all();
}

void FaultInjector::ClearAll()
{
    {
        std::lock_guard lock{_mutex};
        _faults.clear();
        for (auto& [operation, releases] : _releases)
        {
            ++releases;
        }
    }
    _changed.notify_all();
}

std::optional<TakenFault> FaultInjector::Take(const std::string& operation)
{
    std::lock_guard lock{_mutex};
    auto found = _faults.find(operation);
    if (found == _faults.end())
    {
        found = _faults.find(ANY_OPERATION);
    }
    if (found == _faults.end())
    {
        return std::nullopt;
    }
    TakenFault taken{found->second, _releases[operation], _releases[ANY_OPERATION]};
    if (found->second.times > 0 && --found->second.times == 0)
    {
        _faults.erase(found);
    }
    return taken;
}

bool FaultInjector::Hang(const std::string& operation, const TakenFault& taken)
{
    std::unique_lock lock{_mutex};
    // A hang under "*" is released by a change of "*" as well as of the operation itself.
    _changed.wait(lock,
                  [&]
                  {
                      return _shutdown || _releases[operation] != taken.ownChanges ||
                             _releases[ANY_OPERATION] != taken.anyChanges;
                  });
    return !_shutdown;
}

bool FaultInjector::Delay(std::chrono::milliseconds delay)
{
    std::unique_lock lock{_mutex};
    return !_changed.wait_for(lock, delay, [&] { return _shutdown; });
}

void FaultInjector::Shutdown()
{
    {
        std::lock_guard lock{_mutex};
        _shutdown = true;
    }
    _changed.notify_all();
}

void FaultInjector::Resume()
{
    std::lock_guard lock{_mutex};
    _shutdown = false;
}

} // namespace PlayFabLocal
