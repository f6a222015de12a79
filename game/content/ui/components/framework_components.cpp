#include "game/content/ui/components/ui_component_areas.h"
#include "game/content/ui/ui_component_types.h"
#include "game/ui/common_reward_ui_controller.h"
#include "game/ui/common_reward_ui_view.h"
#include "game/ui/effect/effect_fade_light.h"
#include "game/ui/effect/effect_shake.h"
#include "game/ui/idle_icon.h"
#include "game/ui/number_text.h"
#include "game/ui/popup_manager.h"
#include "game/ui/popup_ui.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/reward_info_ui.h"
#include "game/ui/safe_area_fitter.h"
#include "game/ui/toast_config.h"
#include "game/ui/toast_manager.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_manager.h"

namespace Content
{

void AddFrameworkComponents(UiComponentTypes& types)
{
    types.Add<Core::UIManager>("UIManager");
    types.Add<SafeAreaFitter>("SafeAreaFitter");
    types.Add<UI::PopupUI>("PopupUI");
    types.Add<UI::PopupUIController>("PopupUIController");
    types.Add<UI::PopupManager>("PopupManager");
    types.Add<UI::ToastManager>("ToastManager");
    types.Add<UI::ToastConfig>("ToastConfig");
    types.Add<UI::CommonRewardUIController>("CommonRewardUIController");
    types.Add<UI::CommonRewardUIView>("CommonRewardUIView");
    types.Add<UI::RewardInfoUI>("RewardInfoUI");
    types.Add<UILoading>("UILoading");
    types.Add<UI::NumberText>("NumberText");
    types.Add<UI::IdleIcon>("IdleIcon");
    types.Add<UI::Effect::EffectFadeLight>("EffectFadeLight");
    types.Add<UI::Effect::EffectShake>("EffectShake");
}

} // namespace Content
