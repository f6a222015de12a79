#include "game/ui/card_entry.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/card_stars_ui.h"
#include "game/ui/minion_view.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_minion_panel.h"

#include <string>
#include <vector>

namespace UI
{
namespace CardEntryParts
{

/// The picture of a minion the player does not own yet.
constexpr Engine::Color LOCKED_ICON_TINT{0.5f, 0.5f, 0.5f, 1.0f};
constexpr std::string_view LOCKED_NAME = "???";
constexpr std::string_view LOCKED_COST = "?";

void ShowObject(const Engine::Ref<Engine::SceneObject>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

template <class Widget> void ShowWidget(const Engine::Ref<Widget>& widget, bool shown)
{
    if (widget)
    {
        widget->GetSceneObject().SetActive(shown);
    }
}

} // namespace CardEntryParts

void CardEntry::Start()
{
    if (entryUiBtn)
    {
        entryUiBtn->onClick.AddListener(
            [this]
            {
                if (UIMinionPanel* panel = UIMinionPanel::Instance())
                {
                    panel->OpenCardUpgradePopupWnd(minionConfig.Get());
                }
            });
    }
}

void CardEntry::Refresh()
{
    if (!minionConfig)
    {
        return;
    }
    const Engine::SceneObject& minion = minionConfig->GetSceneObject();
    const bool owned = OwnsMinion(minion);
    _isLocked = !owned;
    if (entryUiBtn)
    {
        entryUiBtn->SetInteractable(owned);
    }
    CardEntryParts::ShowObject(lockMask, _isLocked);
    CardEntryParts::ShowObject(unlockHint, _isLocked);
    CardEntryParts::ShowWidget(starProgress, owned);
    CardEntryParts::ShowWidget(battleBtn, owned);
    ShowIcon();
    if (minionName)
    {
        minionName->SetText(_isLocked ? std::string(CardEntryParts::LOCKED_NAME) : MinionDisplayName(minion));
    }
    const StarProgress progress = StarProgressOf(TemplateName(minion));
    if (cardStars)
    {
        cardStars->showStars(progress.stars);
    }
    ShowStarProgress(progress, starProgress.Get(), starProgressText.Get());
    if (costText)
    {
        costText->SetText(_isLocked ? std::string(CardEntryParts::LOCKED_COST)
                                    : std::to_string(minionConfig->mpCost));
    }
    _inDeck = DeckHoldsMinion(minion);
    CardEntryParts::ShowObject(battleBtnSelectTag, _inDeck);
    if (battleBtn)
    {
        const size_t deckSize = Core::GameManager::InstanceOrDefault().deckList.size();
        battleBtn->SetInteractable(_inDeck || deckSize < Core::GameManager::MAX_DECK_SIZE);
    }
}

void CardEntry::ShowIcon()
{
    if (!minionIcon)
    {
        return;
    }
    ShowMinionPicture(*minionIcon, *minionConfig);
    if (auto* rect = minionIcon->GetComponent<Engine::RectTransform>(); rect && rect->Size().x > iconMaxSize)
    {
        rect->SetSize({iconMaxSize, iconMaxSize});
    }
    minionIcon->SetColor(_isLocked ? CardEntryParts::LOCKED_ICON_TINT : Engine::Color::White());
}

void CardEntry::SwitchCard()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (!minionConfig || _isLocked || game == nullptr)
    {
        return;
    }
    Engine::SceneObject* minion = &minionConfig->GetSceneObject();
    std::vector<Engine::Ref<Engine::SceneObject>>& deck = game->deckList;
    if (_inDeck)
    {
        std::erase_if(deck, [minion](const auto& entry) { return entry.Get() == minion; });
    }
    else if (deck.size() < Core::GameManager::MAX_DECK_SIZE)
    {
        deck.emplace_back(minion);
    }
    else
    {
        return;
    }
    // Rebuilding the collection replaces this entry; nothing of it is used afterwards.
    if (UIMinionPanel* panel = UIMinionPanel::Instance())
    {
        panel->MakeCardList();
    }
    if (UIBattlePanel* battle = UIBattlePanel::Instance())
    {
        battle->MakeDeck();
    }
}

} // namespace UI
