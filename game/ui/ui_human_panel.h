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

/// The prison screen: the captured humans against the prison's capacity, the idle income they yield,
/// and three actions: enlarge the prison for gold, summon a new minion for humans, sacrifice a human
/// for gold. It is drawn on the shop's page (`UIShopPanel` shows and hides it) and keeps no state:
/// everything comes from `GameManager` at each redraw.
class UIHumanPanel : public Engine::ComponentBase<UIHumanPanel, Core::Singleton<UIHumanPanel>>
{
public:
    /// What the prison screen draws; shown and hidden with the shop.
    Engine::Ref<Engine::SceneObject> root;
    /// Humans held out of capacity: magenta while there is room, red when full.
    Engine::Ref<Engine::Label> humanCountText;
    /// Idle income per interval of the humans held.
    Engine::Ref<Engine::Label> idleIncomeText;
    /// How the idle income works: gold per human and interval, and the most time away it pays for.
    Engine::Ref<Engine::Label> idleIncomeHintText;
    /// Price of the next enlargement, in its price colour.
    Engine::Ref<Engine::Label> prisonUpgradeGoldCountText;
    /// Places one enlargement adds.
    Engine::Ref<Engine::Label> prisonUpgradeCountText;
    /// Humans a summon costs.
    Engine::Ref<Engine::Label> gachaHumanCostText;
    /// Gold one sacrifice pays.
    Engine::Ref<Engine::Label> killHumanGoldText;
    /// Shown while the prison is full: new captives cannot be held.
    Engine::Ref<Engine::SceneObject> fullNotice;
    Engine::Ref<Engine::Button> btnUpgradePrison;
    Engine::Ref<Engine::Button> btnGacha;
    Engine::Ref<Engine::Button> btnKill;
    /// Two rows of human figures: as many of each row are shown as humans are held (set-up).
    std::vector<Engine::Ref<Engine::SceneObject>> mineHuman;
    std::vector<Engine::Ref<Engine::SceneObject>> starHuman;

    /// Gold price of the first enlargement (set-up).
    int32_t prisonUpgradeBaseCost = 0;
    /// Gold the price rises by with each prison level (set-up).
    int32_t prisonUpgradeCostPerLevel = 0;
    /// Humans a summon costs; the summon is offered from this many (set-up).
    int32_t gachaHumanCost = 0;

    /// Gold price of the enlargement from the current prison level.
    int32_t PrisonUpgradeCost() const;

    /// Shows as many figures of each row as humans are held.
    void RefreshHuman();
    /// Redraws the count, the income, the prices and the amounts.
    void RefreshText();
    /// Makes each action available exactly when it can be paid; redraws the enlargement's price colour.
    void RefreshBtn();

    /// Pays for one more prison level, which adds `maxCountPerPrisonLevel` places.
    void UpgradePrison();
    /// Unlocks a minion the player does not own, drawn uniformly, for `gachaHumanCost` humans; it does not
    /// join the deck. With every minion owned, says so and spends nothing.
    void Gacha();
    /// Gives one human for `goldPerHuman` gold.
    void KillHuman();

    /// Follows the language: the texts it writes are redrawn when the language changes.
    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIHumanPanel::root);
        fields.Field("humanCountText", &UIHumanPanel::humanCountText);
        fields.Field("idleIncomeText", &UIHumanPanel::idleIncomeText);
        fields.Field("idleIncomeHintText", &UIHumanPanel::idleIncomeHintText);
        fields.Field("prisonUpgradeGoldCountText", &UIHumanPanel::prisonUpgradeGoldCountText);
        fields.Field("prisonUpgradeCountText", &UIHumanPanel::prisonUpgradeCountText);
        fields.Field("gachaHumanCostText", &UIHumanPanel::gachaHumanCostText);
        fields.Field("killHumanGoldText", &UIHumanPanel::killHumanGoldText);
        fields.Field("fullNotice", &UIHumanPanel::fullNotice);
        fields.Field("btnUpgradePrison", &UIHumanPanel::btnUpgradePrison);
        fields.Field("btnGacha", &UIHumanPanel::btnGacha);
        fields.Field("btnKill", &UIHumanPanel::btnKill);
        fields.Field("mineHuman", &UIHumanPanel::mineHuman);
        fields.Field("starHuman", &UIHumanPanel::starHuman);
        fields.Field("prisonUpgradeBaseCost", &UIHumanPanel::prisonUpgradeBaseCost);
        fields.Field("prisonUpgradeCostPerLevel", &UIHumanPanel::prisonUpgradeCostPerLevel);
        fields.Field("gachaHumanCost", &UIHumanPanel::gachaHumanCost);
        fields.Handler("UpgradePrison", &UIHumanPanel::UpgradePrison);
        fields.Handler("Gacha", &UIHumanPanel::Gacha);
        fields.Handler("KillHuman", &UIHumanPanel::KillHuman);
    }
};

} // namespace UI
