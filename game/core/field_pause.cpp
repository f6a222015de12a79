#include "game/core/field_pause.h"

#include "engine/core/time.h"

namespace Core
{

void FieldPause::Hold(PauseReason reason)
{
    FieldPause* keeper = Instance();
    if (keeper == nullptr)
    {
        Engine::Time::SetTimeScale(0.0f);
        return;
    }
    keeper->_held |= Bit(reason);
    keeper->Apply();
}

void FieldPause::Release(PauseReason reason)
{
    FieldPause* keeper = Instance();
    if (keeper == nullptr)
    {
        Engine::Time::SetTimeScale(1.0f);
        return;
    }
    keeper->_held &= ~Bit(reason);
    keeper->Apply();
}

bool FieldPause::IsHeld(PauseReason reason)
{
    const FieldPause* keeper = Instance();
    return keeper != nullptr && (keeper->_held & Bit(reason)) != 0;
}

bool FieldPause::AnyHeld()
{
    const FieldPause* keeper = Instance();
    return keeper != nullptr && keeper->_held != 0;
}

void FieldPause::Apply() const
{
    Engine::Time::SetTimeScale(_held != 0 ? 0.0f : 1.0f);
}

} // namespace Core
