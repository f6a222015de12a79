#include "game/ui/ui_shop_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_human_panel.h"

#include <string>

namespace UI
{

void UIShopPanel::Start()
{
    if (giftGoldText)
    {
        giftGoldText->SetText(FormatText("+{0}", {std::to_string(giftGold)}));
    }
    if (giftHumanText)
    {
        giftHumanText->SetText(FormatText("+{0}", {std::to_string(giftHumans)}));
    }
}

void UIShopPanel::Show()
{
    ShowPage(true);
}

void UIShopPanel::Hide()
{
    ShowPage(false);
}

void UIShopPanel::ShowPage(bool shown)
{
    if (root)
    {
        root->SetActive(shown);
    }
    // The prison is drawn on the shop's page, above the gifts.
    if (UIHumanPanel* prison = UIHumanPanel::Instance(); prison != nullptr && prison->root)
    {
        prison->root->SetActive(shown);
    }
}

void UIShopPanel::BuyGold()
{
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->ChangeCurrencyGold(giftGold);
    }
}

void UIShopPanel::BuyHuman()
{
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->ChangeCurrencyHuman(giftHumans);
    }
}

} // namespace UI
