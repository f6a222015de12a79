#include "game/ui/reward_info_ui.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"

namespace UI
{

void RewardInfoUI::Set(const std::string& /*id*/, int32_t count)
{
    if (AmountText)
    {
        AmountText->SetText(std::to_string(count));
    }
}

void RewardInfoUI::DestoryItself()
{
    Engine::Destroy(GetSceneObject());
}

} // namespace UI
