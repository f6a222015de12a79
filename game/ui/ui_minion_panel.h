#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Gameplay
{
class GameplayMinion;
}

namespace UI
{

class CardEntry;

/// The minion collection screen: the battle deck in a row, then the other owned minions, then the
/// locked ones, each an entry that moves its minion in or out of the deck; tapping an owned minion
/// opens its upgrade popup.
class UIMinionPanel : public Engine::ComponentBase<UIMinionPanel, Core::Singleton<UIMinionPanel>>
{
public:
    Engine::Ref<Engine::SceneObject> root;
    /// The deck row.
    Engine::Ref<Engine::SceneObject> deckListNode;
    /// The list of the other minions.
    Engine::Ref<Engine::SceneObject> cardListNode;
    /// Every entry shown: the deck's in deck order, then the owned, then the locked ones.
    std::vector<Engine::Ref<CardEntry>> cardEntryList;
    /// The entry template.
    Engine::Ref<Engine::SceneObject> cardEntryPrefab;
    /// The upgrade popup; carries a `CardUpgradePopupWnd`.
    Engine::Ref<Engine::SceneObject> popupWndGO;

    void Show();
    void Hide();
    /// Rebuilds every entry from the deck, the owned minions and all minions of the game.
    void MakeCardList();
    /// Redraws every entry.
    void RefreshAllCardEntry();
    /// Shows `minion`'s upgrade popup.
    void OpenCardUpgradePopupWnd(Gameplay::GameplayMinion* minion);

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIMinionPanel::root);
        fields.Field("deckListNode", &UIMinionPanel::deckListNode);
        fields.Field("cardListNode", &UIMinionPanel::cardListNode);
        fields.Template("cardEntryPrefab", &UIMinionPanel::cardEntryPrefab);
        fields.Field("popupWndGO", &UIMinionPanel::popupWndGO);
    }

private:
    /// Adds an entry for `minionTemplate` under `parent`.
    void AddEntry(Engine::SceneObject& minionTemplate, Engine::SceneObject& parent);
};

} // namespace UI
