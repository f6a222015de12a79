#include "game/core/tool/disable_listener.h"

namespace Tool
{

void DisableListener::OnDisable()
{
    if (!OnDisableEvent.Empty())
    {
        OnDisableEvent.Invoke(GetTransform());
    }
}

} // namespace Tool
