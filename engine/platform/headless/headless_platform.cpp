#include "engine/platform/headless/headless_platform.h"

#include "engine/tween/tween_manager.h"
#include "runtime/random.h"

#include <cmath>

namespace Engine
{

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : _options(options), _host(std::make_unique<EngineHost>())
{
    Runtime::GameRandom().Reseed(_options.seed);
    TweenManager::Install();
}

HeadlessPlatform::~HeadlessPlatform()
{
    TweenManager::KillAll();
}

int64_t HeadlessPlatform::RunFrames(int64_t count)
{
    int64_t ran = 0;
    while (ran < count && !_host->IsShutDown())
    {
        _host->Tick(_options.frameSeconds);
        ++ran;
        if (_host->IsQuitRequested())
        {
            _host->Shutdown();
        }
    }
    return ran;
}

int64_t HeadlessPlatform::RunFor(double seconds)
{
    const auto frames = static_cast<int64_t>(std::ceil(seconds / _options.frameSeconds - 1e-9));
    return RunFrames(frames);
}

} // namespace Engine
