#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>

namespace Engine
{
class Image;
class Label;
} // namespace Engine

namespace UI
{

/// One upgrade kind on the upgrade screen: its name and level; tapping it opens the info panel.
class UpgradeEntry final : public Engine::ComponentBase<UpgradeEntry>
{
public:
    /// The kind shown, 1 to 9 (set-up).
    int32_t upgradeIdx = 0;
    /// The kind's picture, which the info panel shows too.
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<Engine::Label> levelText;

    /// Redraws the name (in the current language) and the level ("Lv.3"; 0 for an unknown kind).
    void RefreshEntry();
    /// The entry's button: the info panel of its kind.
    void ShowUpgradeInfo();

    /// Redraws whenever the entry appears, so that it shows the levels and language of the moment.
    void OnEnable() override { RefreshEntry(); }

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("upgradeIdx", &UpgradeEntry::upgradeIdx);
        fields.Field("iconImage", &UpgradeEntry::iconImage);
        fields.Field("nameText", &UpgradeEntry::nameText);
        fields.Field("levelText", &UpgradeEntry::levelText);
        fields.Handler("ShowUpgradeInfo", &UpgradeEntry::ShowUpgradeInfo);
    }
};

} // namespace UI
