#include "game/ui/ui_minion_panel.h"

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/card_entry.h"
#include "game/ui/card_upgrade_popup_wnd.h"
#include "game/ui/list_node.h"
#include "game/ui/minion_view.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/screen_text.h"

namespace UI
{

void UIMinionPanel::Start()
{
    MakeCardList();
    if (popupWndGO)
    {
        popupWndGO->SetActive(false);
    }
}

void UIMinionPanel::Show()
{
    if (root)
    {
        root->SetActive(true);
    }
}

void UIMinionPanel::Hide()
{
    if (root)
    {
        root->SetActive(false);
    }
}

void UIMinionPanel::MakeCardList()
{
    if (!deckListNode || !cardListNode)
    {
        return;
    }
    ClearListNode(*deckListNode);
    ClearListNode(*cardListNode);
    cardEntryList.clear();
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    for (const auto& minion : game.deckList)
    {
        if (minion)
        {
            AddEntry(*minion, *deckListNode);
        }
    }
    for (const auto& minion : game.unlockedCardList)
    {
        if (minion && !DeckHoldsMinion(*minion))
        {
            AddEntry(*minion, *cardListNode);
        }
    }
    for (const auto& minion : game.allCardList)
    {
        if (minion && !OwnsMinion(*minion))
        {
            AddEntry(*minion, *cardListNode);
        }
    }
}

void UIMinionPanel::AddEntry(Engine::SceneObject& minionTemplate, Engine::SceneObject& parent)
{
    if (!cardEntryPrefab)
    {
        return;
    }
    Engine::SceneObject& copy = Engine::SceneObject::Instantiate(*cardEntryPrefab, &parent, false);
    // Named after its minion, so that scripts find an entry by the minion it shows.
    copy.SetName(TemplateName(minionTemplate));
    CardEntry* entry = copy.GetComponent<CardEntry>();
    if (entry == nullptr)
    {
        return;
    }
    entry->minionConfig = minionTemplate.GetComponent<Gameplay::GameplayMinion>();
    entry->Refresh();
    cardEntryList.emplace_back(entry);
}

void UIMinionPanel::RefreshAllCardEntry()
{
    for (const auto& entry : cardEntryList)
    {
        if (entry)
        {
            entry->Refresh();
        }
    }
}

void UIMinionPanel::OpenCardUpgradePopupWnd(Gameplay::GameplayMinion* minion)
{
    if (!popupWndGO || minion == nullptr)
    {
        return;
    }
    if (auto* popup = popupWndGO->GetComponent<CardUpgradePopupWnd>())
    {
        popup->Refresh(minion);
    }
    // Through the popup stack, so that the screen dims behind the popup and a tap beside it closes it.
    if (PopupUIController* popups = PopupUIController::Instance())
    {
        popups->Open(*popupWndGO, true, false);
    }
    else
    {
        popupWndGO->SetActive(true);
    }
}

} // namespace UI
