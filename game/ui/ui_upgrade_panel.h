#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core
{
enum class AdScene;
}

namespace Engine
{
class AudioClip;
class Button;
class Image;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

class UpgradeEntry;

/// The permanent-upgrade screen (the fourth tab): each purchase, for gold or, a few times a day, for a
/// rewarded video, raises one of the nine upgrade kinds drawn among those below their cap. It lists the
/// kinds with their levels and opens an info panel on the one tapped; once every kind is capped the
/// purchase gives way to a notice.
class UIUpgradePanel : public Engine::ComponentBase<UIUpgradePanel, Core::Singleton<UIUpgradePanel>>
{
public:
    /// What the screen draws.
    Engine::Ref<Engine::SceneObject> root;
    /// Buys one upgrade for gold; shown while some kind is below its cap.
    Engine::Ref<Engine::Button> costBtn;
    /// Shown instead of the purchase once every kind is capped.
    Engine::Ref<Engine::SceneObject> levelLimitPanel;
    /// The price, in its price colour.
    Engine::Ref<Engine::Label> goldCostText;
    /// The cap of the levels in the current world.
    Engine::Ref<Engine::Label> levelCapText;
    /// Played on every upgrade (set-up).
    const Engine::AudioClip* upgradeAudio = nullptr;
    /// Buys one upgrade with a video.
    Engine::Ref<Engine::SceneObject> adUpgradeBtn;
    /// Upgrade videos watched on the day `lastAdUpgradeDate`; saved.
    int32_t adUpgradeUsedCount = 0;
    /// Videos allowed per day (set-up); see `DailyAdAllowance`.
    int32_t adUpgradeMaxCount = 0;
    /// Day of the year of the last upgrade video; saved.
    int32_t lastAdUpgradeDate = 0;
    /// Video upgrades left today, of those allowed.
    Engine::Ref<Engine::Label> adUpgradeCountText;
    /// The entries of the nine upgrade kinds: entry i − 1 shows kind i (set-up).
    std::vector<Engine::Ref<UpgradeEntry>> upgradeList;
    /// The info panel of one kind, and its picture, name, level and effect.
    Engine::Ref<Engine::SceneObject> upgradeInfoPanel;
    Engine::Ref<Engine::Image> upgradeInfoIcon;
    Engine::Ref<Engine::Label> upgradeInfoName;
    Engine::Ref<Engine::Label> upgradeInfoLevel;
    Engine::Ref<Engine::Label> upgradeInfoDesc;

    /// The term of a kind's name, "UpgradeName3".
    static std::string NameTerm(int32_t upgradeIdx);
    /// A level as the screen writes it, "Lv.3".
    static std::string LevelText(int32_t level);

    /// Refreshes the purchase, then shows the screen.
    void Show();
    void Hide();
    /// Re-evaluates the purchases against the caps, the gold and today's videos.
    void RefreshBtn();
    void RefreshAllUpgradeEntry();
    /// Opens the info panel on kind `upgradeIdx`: its name, level and effect.
    void ShowUpgradeInfo(int32_t upgradeIdx);
    /// The info panel's close control.
    void HideUpgradeInfo();
    /// Raises one uncapped kind at random, with its sound, and redraws the entries.
    void GetRandomUpgrade();
    /// Buys one upgrade for `UpgradeManager.upgradeCost` gold.
    void Upgrade();
    /// Asks for the video of a free upgrade.
    void ADUpgrade();
    /// A video has earned its reward: for the upgrade occasion, counts it among today's and grants the
    /// upgrade; other occasions belong to other screens.
    void AdsFinish(Core::AdScene adScene);

    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIUpgradePanel::root);
        fields.Field("costBtn", &UIUpgradePanel::costBtn);
        fields.Field("levelLimitPanel", &UIUpgradePanel::levelLimitPanel);
        fields.Field("goldCostText", &UIUpgradePanel::goldCostText);
        fields.Field("levelCapText", &UIUpgradePanel::levelCapText);
        fields.Field("upgradeAudio", &UIUpgradePanel::upgradeAudio);
        fields.Field("adUpgradeBtn", &UIUpgradePanel::adUpgradeBtn);
        fields.Field("adUpgradeMaxCount", &UIUpgradePanel::adUpgradeMaxCount);
        fields.Field("adUpgradeCountText", &UIUpgradePanel::adUpgradeCountText);
        fields.Field("upgradeList", &UIUpgradePanel::upgradeList);
        fields.Field("upgradeInfoPanel", &UIUpgradePanel::upgradeInfoPanel);
        fields.Field("upgradeInfoIcon", &UIUpgradePanel::upgradeInfoIcon);
        fields.Field("upgradeInfoName", &UIUpgradePanel::upgradeInfoName);
        fields.Field("upgradeInfoLevel", &UIUpgradePanel::upgradeInfoLevel);
        fields.Field("upgradeInfoDesc", &UIUpgradePanel::upgradeInfoDesc);
        fields.Handler("Upgrade", &UIUpgradePanel::Upgrade);
        fields.Handler("ADUpgrade", &UIUpgradePanel::ADUpgrade);
        fields.Handler("HideUpgradeInfo", &UIUpgradePanel::HideUpgradeInfo);
    }

private:
    /// Redraws what the screen writes in the current language.
    void RefreshTexts();
    /// Writes the info panel's texts and picture for kind `upgradeIdx`.
    void FillUpgradeInfo(int32_t upgradeIdx);

    /// The kind the info panel shows.
    int32_t _infoIdx = 0;
};

} // namespace UI
