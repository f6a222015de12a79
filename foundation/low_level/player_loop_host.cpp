#include "foundation/low_level/player_loop_host.h"

#include "foundation/low_level/standalone_player_loop_host.h"

namespace Dunmarrow::LowLevel
{
namespace
{

std::shared_ptr<IPlayerLoopHost>& Installed()
{
    static std::shared_ptr<IPlayerLoopHost> s_host = std::make_shared<StandalonePlayerLoopHost>();
    return s_host;
}

} // namespace

IPlayerLoopHost& PlayerLoopHost::Current()
{
    return *Installed();
}

void PlayerLoopHost::Set(std::shared_ptr<IPlayerLoopHost> host)
{
    Installed() = host ? std::move(host) : std::make_shared<StandalonePlayerLoopHost>();
}

} // namespace Dunmarrow::LowLevel
