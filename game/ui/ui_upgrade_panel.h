#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <vector>

namespace UI
{

/// The permanent-upgrade screen.
class UIUpgradePanel : public Engine::ComponentBase<UIUpgradePanel, Core::Singleton<UIUpgradePanel>>
{
public:
    /// Upgrade videos watched on the day `lastAdUpgradeDate`; saved.
    int32_t adUpgradeUsedCount = 0;
    /// Day of the year of the last upgrade video; saved.
    int32_t lastAdUpgradeDate = 0;
    /// The entries of the nine upgrade kinds: entry i − 1 shows kind i.
    std::vector<Engine::Ref<Engine::SceneObject>> upgradeList;
    /// Videos allowed per day (set-up); see `DailyAdAllowance`.
    int32_t adUpgradeMaxCount = 0;

    /// Refreshes, then shows the screen; hides it (the navigation bar).
    void Show();
    void Hide();
    /// Re-evaluates the purchase buttons against the player's gold.
    void RefreshBtn();

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("adUpgradeMaxCount", &UIUpgradePanel::adUpgradeMaxCount);
    }
};

} // namespace UI
