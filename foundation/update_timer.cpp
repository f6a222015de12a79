#include "foundation/update_timer.h"

#include "foundation/low_level/player_loop_host.h"

namespace Dunmarrow
{

UpdateTimer::UpdateTimer(double intervalSeconds, bool useRealtime)
    : _useRealtime(useRealtime), _interval(intervalSeconds), _lastUpdate(GetTime())
{
}

bool UpdateTimer::UpdateNext()
{
    const double now = GetTime();
    if (now - _lastUpdate > _interval)
    {
        _lastUpdate = now;
        return true;
    }
    return false;
}

double UpdateTimer::GetTime() const
{
    const LowLevel::IPlayerLoopHost& host = LowLevel::PlayerLoopHost::Current();
    return _useRealtime ? host.RealtimeSinceStartup() : host.Time();
}

} // namespace Dunmarrow
