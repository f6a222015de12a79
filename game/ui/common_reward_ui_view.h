#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// The visible part of the common reward popup: its own object, shown and hidden.
class CommonRewardUIView final : public Engine::ComponentBase<CommonRewardUIView>
{
public:
    /// Its own object, fetched on first use.
    Engine::SceneObject& CacheGo();
    void Show();
    void Hide();

private:
    Engine::Ref<Engine::SceneObject> _cacheGo;
};

} // namespace UI
