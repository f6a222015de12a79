#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Button;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The bottom navigation bar: five tabs that switch the main screens (1 shop, 2 minion collection,
/// 3 stage, 4 upgrades, 5 summoning), and the mask that blocks it while a battle runs. The stage
/// screen is the first screen.
class UIButtonPanel : public Engine::ComponentBase<UIButtonPanel, Core::Singleton<UIButtonPanel>>
{
public:
    /// The tab of the stage screen, shown when the bar starts.
    static constexpr int32_t STAGE_TAB = 3;
    /// The number of tabs.
    static constexpr int32_t TAB_COUNT = 5;

    /// The five tab buttons (set-up).
    std::vector<Engine::Ref<Engine::Button>> btnList;
    /// The five tab titles; entry i − 1 belongs to tab i (set-up).
    std::vector<Engine::Ref<Engine::Label>> btnTitleTextList;
    /// Covers the bar while a battle runs (shown and hidden by `BattleManager`).
    Engine::Ref<Engine::SceneObject> mask;

    /// Highlights tab `idx` (1 to 5), hides the five main screens and shows the tab's screen; showing
    /// the stage, upgrade or summoning screen refreshes it first. Another `idx` changes nothing.
    void SwitchPanel(int32_t idx);
    /// The tab last switched to (the stage tab before any switch).
    int32_t CurrentTab() const { return _currentTab; }
    /// Shows the current tab's screen again, redrawing it, unless a battle covers the bar.
    void RefreshCurrentPanel();

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("btnList", &UIButtonPanel::btnList);
        fields.Field("btnTitleTextList", &UIButtonPanel::btnTitleTextList);
        fields.Field("mask", &UIButtonPanel::mask);
        fields.Handler("SwitchPanel", &UIButtonPanel::SwitchPanel);
    }

private:
    int32_t _currentTab = STAGE_TAB;
};

} // namespace UI
