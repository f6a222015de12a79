#include "game/ui/common_reward_ui_view.h"

#include "engine/core/scene_object.h"

namespace UI
{

Engine::SceneObject& CommonRewardUIView::CacheGo()
{
    if (!_cacheGo)
    {
        _cacheGo = &GetSceneObject();
    }
    return *_cacheGo;
}

void CommonRewardUIView::Show()
{
    CacheGo().SetActive(true);
}

void CommonRewardUIView::Hide()
{
    CacheGo().SetActive(false);
}

} // namespace UI
