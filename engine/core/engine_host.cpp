#include "engine/core/engine_host.h"

#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "runtime/main_thread_dispatcher.h"

namespace Engine
{

EngineHost::EngineHost() : _previousScene(Scene::CurrentOrNull())
{
    Scene::SetCurrent(&_scene);
    Time::Reset();
    FrameLoop::SetCurrent(FrameLoop::Default());
    Resources::Clear();
    Application::ResetRunState();
    auto& dispatcher = Runtime::MainThreadDispatcher::Instance();
    dispatcher.SetMainThread();
    dispatcher.SetClock([] { return Runtime::TimeSpan::FromSeconds(Time::RealtimeSinceStartup()); });
}

EngineHost::~EngineHost()
{
    Shutdown();
    Runtime::MainThreadDispatcher::Instance().SetClock({});
    Resources::Clear();
    Scene::SetCurrent(_previousScene == &_scene ? nullptr : _previousScene);
}

void EngineHost::Tick(double realSeconds)
{
    if (_shutDown)
    {
        return;
    }
    Time::BeginFrame(realSeconds);
    FrameLoop::Run();
}

void EngineHost::SetFocus(bool hasFocus)
{
    if (Application::HasFocus() == hasFocus)
    {
        return;
    }
    Application::SetFocus(hasFocus);
    _scene.BroadcastFocus(hasFocus);
    try
    {
        Application::FocusChanged().Invoke(hasFocus);
    }
    catch (...)
    {
        Log::Exception(std::current_exception(), "Focus listener");
    }
}

bool EngineHost::IsQuitRequested() const
{
    return Application::IsQuitRequested();
}

void EngineHost::Shutdown()
{
    if (_shutDown)
    {
        return;
    }
    _shutDown = true;
    Application::SetQuitting();
    _scene.BroadcastQuit();
    try
    {
        Application::Quitting().Invoke();
    }
    catch (...)
    {
        Log::Exception(std::current_exception(), "Quit listener");
    }
    _scene.Teardown();
}

} // namespace Engine
