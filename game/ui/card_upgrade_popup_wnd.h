#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

class CardStarsUI;

namespace Engine
{
class AudioClip;
class Button;
class Image;
class Label;
class SceneObject;
class Slider;
} // namespace Engine

namespace Gameplay
{
class GameplayMinion;
}

/// A minion's upgrade popup: its picture, description and figures now and at the next star, its
/// stars and shard progress, and the button that spends shards on the next star.
class CardUpgradePopupWnd final : public Engine::ComponentBase<CardUpgradePopupWnd>
{
public:
    /// The minion shown last.
    Engine::Ref<Gameplay::GameplayMinion> minionConfig;
    Engine::Ref<Engine::Image> minionIcon;
    Engine::Ref<Engine::Label> minionName;
    Engine::Ref<Engine::Label> minionDesc;
    /// Hit points and attack at the current and at the next star ("???" at the highest).
    Engine::Ref<Engine::Label> hpText;
    Engine::Ref<Engine::Label> hpNextText;
    Engine::Ref<Engine::Label> atkText;
    Engine::Ref<Engine::Label> atkNextText;
    /// Walking speed, melee or ranged, attack interval, single target or area.
    Engine::Ref<Engine::Label> moveText;
    Engine::Ref<Engine::Label> rangeText;
    Engine::Ref<Engine::Label> cdText;
    Engine::Ref<Engine::Label> aoeText;
    Engine::Ref<CardStarsUI> cardStars;
    Engine::Ref<Engine::Slider> starProgress;
    Engine::Ref<Engine::Label> starProgressText;
    /// Raises the next star; shown below the highest star, usable while the shards cover it.
    Engine::Ref<Engine::Button> upgradeBtn;
    /// Shown in the button's place once the highest star is reached.
    Engine::Ref<Engine::SceneObject> maxStarsHint;
    /// Played on every star raised (set-up).
    const Engine::AudioClip* upgradeAudio = nullptr;
    /// The scale of the picture's node (set-up).
    float iconScale = 1.0f;

    /// Shows `config`'s minion as the player owns it now.
    void Refresh(Gameplay::GameplayMinion* config);
    /// Spends the shards of the next star and raises it; the collection redraws and the game saves.
    void MinionStarLevelUp();
    /// Closes the popup (its close button).
    void Close();

    void OnDestroy() override { _starsShake.Kill(); }

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("minionIcon", &CardUpgradePopupWnd::minionIcon);
        fields.Field("minionName", &CardUpgradePopupWnd::minionName);
        fields.Field("minionDesc", &CardUpgradePopupWnd::minionDesc);
        fields.Field("hpText", &CardUpgradePopupWnd::hpText);
        fields.Field("hpNextText", &CardUpgradePopupWnd::hpNextText);
        fields.Field("atkText", &CardUpgradePopupWnd::atkText);
        fields.Field("atkNextText", &CardUpgradePopupWnd::atkNextText);
        fields.Field("moveText", &CardUpgradePopupWnd::moveText);
        fields.Field("rangeText", &CardUpgradePopupWnd::rangeText);
        fields.Field("cdText", &CardUpgradePopupWnd::cdText);
        fields.Field("aoeText", &CardUpgradePopupWnd::aoeText);
        fields.Field("cardStars", &CardUpgradePopupWnd::cardStars);
        fields.Field("starProgress", &CardUpgradePopupWnd::starProgress);
        fields.Field("starProgressText", &CardUpgradePopupWnd::starProgressText);
        fields.Field("upgradeBtn", &CardUpgradePopupWnd::upgradeBtn);
        fields.Field("maxStarsHint", &CardUpgradePopupWnd::maxStarsHint);
        fields.Field("upgradeAudio", &CardUpgradePopupWnd::upgradeAudio);
        fields.Field("iconScale", &CardUpgradePopupWnd::iconScale);
        fields.Handler("Close", &CardUpgradePopupWnd::Close);
    }

private:
    void ShakeStars();

    Engine::Tween _starsShake;
};
