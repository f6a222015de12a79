#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{
enum class AdScene;
}

namespace Engine
{
class Animator;
class AudioClip;
class Button;
class Image;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The summoning screen: one random minion of the game for gold or, a few times a day, for a video.
/// A minion not owned yet is unlocked (and joins the deck while it has room); one already owned gives
/// a shard toward its next star. An animation that the player can skip reveals it.
class UIGachaPanel : public Engine::ComponentBase<UIGachaPanel, Core::Singleton<UIGachaPanel>>
{
public:
    Engine::Ref<Engine::SceneObject> root;
    /// Summons for gold; its price is `GameManager.gachaCost`.
    Engine::Ref<Engine::Button> costBtn;
    Engine::Ref<Engine::Label> goldCostText;
    /// Summons for a video; shown while videos remain today.
    Engine::Ref<Engine::SceneObject> adGachaBtn;
    /// Summon videos watched on the day `lastAdGachaDate`; saved.
    int32_t adGachaUsedCount = 0;
    /// Videos allowed per day (set-up); see `DailyAdAllowance`.
    int32_t adGachaMaxCount = 0;
    /// Day of the year of the last summon video; saved.
    int32_t lastAdGachaDate = 0;
    /// Videos left today of those allowed.
    Engine::Ref<Engine::Label> adGachaCountText;
    /// The minion drawn, in the reveal.
    Engine::Ref<Engine::Image> minionIcon;
    Engine::Ref<Engine::Label> minionName;
    /// What the summon gave: a new minion (in the deck or not) or a shard.
    Engine::Ref<Engine::Label> resultText;
    /// Played on every summon (set-up).
    const Engine::AudioClip* summonAudio = nullptr;

    /// Redraws the price and buttons, then shows the screen.
    void Show();
    void Hide();
    /// Redraws the gold price and button against the player's gold, and the video button and its count
    /// against today's allowance.
    void RefreshBtn();

    /// Pays `gachaCost` gold and summons; nothing happens while the gold does not cover the price.
    void Gacha();
    /// Asks for a summon video.
    void ADGacha();
    /// Jumps to the end of the reveal.
    void SkipAnimation();
    /// Ends the reveal.
    void CloseGachaResult();
    /// A video ended with its reward: for a summon video, counts it in today's allowance and summons.
    void AdsFinish(Core::AdScene adScene);
    /// Draws one minion of the game, every one with the same chance, and gives it to the player: a new
    /// one is unlocked, an owned one gains a shard. Plays the reveal and saves the game.
    void GetRandomMinion();

    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIGachaPanel::root);
        fields.Field("costBtn", &UIGachaPanel::costBtn);
        fields.Field("goldCostText", &UIGachaPanel::goldCostText);
        fields.Field("adGachaBtn", &UIGachaPanel::adGachaBtn);
        fields.Field("adGachaMaxCount", &UIGachaPanel::adGachaMaxCount);
        fields.Field("adGachaCountText", &UIGachaPanel::adGachaCountText);
        fields.Field("minionIcon", &UIGachaPanel::minionIcon);
        fields.Field("minionName", &UIGachaPanel::minionName);
        fields.Field("resultText", &UIGachaPanel::resultText);
        fields.Field("summonAudio", &UIGachaPanel::summonAudio);
        fields.Handler("Gacha", &UIGachaPanel::Gacha);
        fields.Handler("ADGacha", &UIGachaPanel::ADGacha);
        fields.Handler("SkipAnimation", &UIGachaPanel::SkipAnimation);
        fields.Handler("CloseGachaResult", &UIGachaPanel::CloseGachaResult);
    }

private:
    /// Gives the drawn minion to the player; the term that tells the player what the summon gave.
    const char* GiveMinion(Engine::SceneObject& minion);

    Engine::Ref<Engine::Animator> _animator;
};

} // namespace UI
