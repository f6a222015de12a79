#include "foundation/pause_manager.h"

#include "foundation/low_level/player_loop_host.h"
#include "runtime/errors.h"
#include "runtime/fire_and_forget.h"

namespace Dunmarrow
{
namespace
{

std::shared_ptr<PauseManager>& Installed()
{
    static std::shared_ptr<PauseManager> s_current = std::make_shared<PauseManager>();
    return s_current;
}

} // namespace

const std::shared_ptr<PauseManager>& PauseManager::Current()
{
    return Installed();
}

void PauseManager::SetCurrentPauseManager(std::shared_ptr<PauseManager> manager)
{
    Installed() = manager ? std::move(manager) : std::make_shared<PauseManager>();
}

Runtime::Task<bool> PauseManager::PauseAsync(std::shared_ptr<Runtime::Object> context,
                                             Runtime::CancellationToken token)
{
    if (_isPaused)
    {
        return Runtime::Task<bool>::FromResult(true);
    }
    return ChangeAsync(shared_from_this(), true, std::move(context), std::move(token));
}

Runtime::Task<bool> PauseManager::ResumeAsync(std::shared_ptr<Runtime::Object> context,
                                              Runtime::CancellationToken token)
{
    if (!_isPaused)
    {
        return Runtime::Task<bool>::FromResult(false);
    }
    return ChangeAsync(shared_from_this(), false, std::move(context), std::move(token));
}

void PauseManager::Pause(std::shared_ptr<Runtime::Object> context)
{
    Runtime::Forget(PauseAsync(std::move(context)), "PauseManager.Pause");
}

void PauseManager::Resume(std::shared_ptr<Runtime::Object> context)
{
    Runtime::Forget(ResumeAsync(std::move(context)), "PauseManager.Resume");
}

Runtime::Task<bool> PauseManager::SetPauseStateAsync(bool isPaused, std::shared_ptr<Runtime::Object>,
                                                     Runtime::CancellationToken)
{
    return Runtime::Task<bool>::FromResult(isPaused);
}

Runtime::Task<bool> PauseManager::ChangeAsync(std::shared_ptr<PauseManager> self, bool pause,
                                              std::shared_ptr<Runtime::Object> context,
                                              Runtime::CancellationToken token)
{
    Runtime::Task<bool> change;
    try
    {
        change = self->SetPauseStateAsync(pause, context, token);
    }
    catch (...)
    {
        change = Runtime::Task<bool>::FromException(std::current_exception());
    }
    try
    {
        self->_isPaused = co_await change;
    }
    catch (const Runtime::OperationCanceledException&)
    {
        throw;
    }
    catch (...)
    {
        LowLevel::PlayerLoopHost::Current().LogException(std::current_exception());
        co_return self->_isPaused;
    }
    if (self->_isPaused == pause)
    {
        self->OnPauseStateChanged(context);
    }
    co_return self->_isPaused;
}

void PauseManager::OnPauseStateChanged(const std::shared_ptr<Runtime::Object>& context)
{
    Raise(PauseStateChanged, context);
    Raise(_isPaused ? Paused : Resumed, context);
}

void PauseManager::Raise(const PauseStateChangedEvent& notification,
                         const std::shared_ptr<Runtime::Object>& context)
{
    try
    {
        notification.Invoke(*this, context);
    }
    catch (...)
    {
        LowLevel::PlayerLoopHost::Current().LogException(std::current_exception());
    }
}

} // namespace Dunmarrow
