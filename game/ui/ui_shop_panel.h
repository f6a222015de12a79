#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>

namespace Engine
{
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The shop screen (the first tab): free gifts of gold and humans. Its page also shows the prison
/// screen, above the gifts: showing and hiding the shop shows and hides both.
class UIShopPanel : public Engine::ComponentBase<UIShopPanel, Core::Singleton<UIShopPanel>>
{
public:
    /// What the shop draws.
    Engine::Ref<Engine::SceneObject> root;
    /// The amounts of the two gifts, shown on them.
    Engine::Ref<Engine::Label> giftGoldText;
    Engine::Ref<Engine::Label> giftHumanText;
    /// Gold of one gold gift (set-up).
    int32_t giftGold = 0;
    /// Humans of one human gift (set-up).
    int32_t giftHumans = 0;

    void Show();
    void Hide();
    /// Adds `giftGold` gold.
    void BuyGold();
    /// Adds `giftHumans` humans, whether the prison has room or not.
    void BuyHuman();

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIShopPanel::root);
        fields.Field("giftGoldText", &UIShopPanel::giftGoldText);
        fields.Field("giftHumanText", &UIShopPanel::giftHumanText);
        fields.Field("giftGold", &UIShopPanel::giftGold);
        fields.Field("giftHumans", &UIShopPanel::giftHumans);
        fields.Handler("BuyGold", &UIShopPanel::BuyGold);
        fields.Handler("BuyHuman", &UIShopPanel::BuyHuman);
    }

private:
    void ShowPage(bool shown);
};

} // namespace UI
