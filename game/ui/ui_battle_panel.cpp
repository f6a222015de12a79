#include "game/ui/ui_battle_panel.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/battle_manager.h"
#include "game/core/common/palette.h"
#include "game/core/deck_cards.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/minion_card.h"
#include "game/ui/screen_text.h"
#include "game/ui/tech_config.h"
#include "game/ui/tech_icon_config.h"

#include <algorithm>
#include <string>

namespace UI
{

void UIBattlePanel::Start()
{
    _costBarWidth = 320.0f;
    _size = {320.0f, 100.0f};
    RefreshMp();
    MakeDeck();
}

void UIBattlePanel::Show()
{
    if (root)
    {
        root->SetActive(true);
    }
}

void UIBattlePanel::Hide()
{
    if (root)
    {
        root->SetActive(false);
    }
}

void UIBattlePanel::RefreshMp()
{
    const Core::BattleManager& battle = Core::BattleManager::InstanceOrDefault();
    const int32_t max = battle.maxCost;
    const int32_t left = battle.RemainingCost();
    const float width = std::min(_costBarWidth * (static_cast<float>(max) / 20.0f), costBarMaxWidth);
    _size.x = width;
    if (costBarRectTransform)
    {
        costBarRectTransform->SetSizeDelta({width, _size.y});
    }
    if (mpSlider)
    {
        // Before the first round there is no budget, and nothing of it is left.
        mpSlider->SetValue(max > 0 ? static_cast<float>(left) / static_cast<float>(max) : 0.0f);
    }
    if (mpCountText)
    {
        mpCountText->SetText(CountText(left, max));
        const Core::Palette& colors = Core::Palette::Current();
        mpCountText->SetColor(battle.usedCost < max ? colors.screenWhite : colors.screenRed);
    }
}

void UIBattlePanel::MakeDeck()
{
    cardList.clear();
    if (deckNode)
    {
        cardList = Core::MakeDeckCards(*deckNode);
    }
}

void UIBattlePanel::RefreshAllCard()
{
    for (const Engine::Ref<Gameplay::MinionCard>& card : cardList)
    {
        if (card)
        {
            card->RefreshCard();
        }
    }
}

void UIBattlePanel::RefreshTech()
{
    if (!techNode)
    {
        return;
    }
    techNode->DestroyChildrenImmediate();
    if (!techIconPrefab)
    {
        return;
    }
    for (const std::string& name : Core::RogueManager::InstanceOrDefault().techListStr)
    {
        Engine::SceneObject& icon = Engine::SceneObject::Instantiate(*techIconPrefab, techNode.Get());
        auto* config = icon.GetComponent<TechIconConfig>();
        const auto* tech = Engine::Resources::Load<Engine::SceneObject>(
            std::string(Core::RogueManager::TECH_FOLDER) + "/" + name);
        const auto* techConfig = tech != nullptr ? tech->GetComponent<TechConfig>() : nullptr;
        // A technology without its template keeps the template's picture.
        if (config != nullptr && config->techIcon && techConfig != nullptr && techConfig->techIcon != nullptr)
        {
            config->techIcon->SetSprite(techConfig->techIcon);
        }
    }
}

} // namespace UI
