#include "game/ui/price_rule.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"

#include <string>

namespace UI
{

bool CanAfford(int32_t price)
{
    return Core::GameManager::InstanceOrDefault().currencyGold >= price;
}

Engine::Color PriceColor(int32_t price)
{
    const Core::Palette& palette = Core::Palette::Current();
    return CanAfford(price) ? palette.screenHighlight : palette.screenRed;
}

void ShowPrice(int32_t price, Engine::Label* text, Engine::Button* button)
{
    if (text != nullptr)
    {
        text->SetText(std::to_string(price));
        text->SetColor(PriceColor(price));
    }
    if (button != nullptr)
    {
        button->SetInteractable(CanAfford(price));
    }
}

} // namespace UI
