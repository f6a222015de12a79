#pragma once

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_manager.h"
#include "game/ui/card_entry.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_minion_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace GameTests
{

/// The game's screens with the collection and summoning screens at hand: their paths, the player's
/// minions set directly, entries and labels read back.
class CollectionFixture : public ScreensFixture
{
protected:
    static constexpr const char* COLLECTION = "UI/SafeArea/Main/Collection";
    static constexpr const char* DECK = "UI/SafeArea/Main/Collection/Root/Deck/Cards";
    static constexpr const char* LIST = "UI/SafeArea/Main/Collection/Root/List/Cards";
    static constexpr const char* SUMMONING = "UI/SafeArea/Main/Summoning/Root";
    /// Where the upgrade popup is once it has been opened (the popup stack).
    static constexpr const char* POPUP = "UI/Popups/Stack/CardUpgradePopup";

    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static UI::UIMinionPanel& Collection() { return *UI::UIMinionPanel::Instance(); }
    static UI::UIGachaPanel& Summoning() { return *UI::UIGachaPanel::Instance(); }

    static Engine::SceneObject& Minion(const std::string& name)
    {
        auto* minion = Engine::Resources::Load<Engine::SceneObject>(
            std::string(Core::GameManager::MINION_CONFIG_FOLDER) + "/" + name);
        if (minion == nullptr)
        {
            ADD_FAILURE() << "the game has no minion " << name;
            throw std::runtime_error("missing minion " + name);
        }
        return *minion;
    }
    static std::vector<Engine::Ref<Engine::SceneObject>> Minions(std::initializer_list<const char*> names)
    {
        std::vector<Engine::Ref<Engine::SceneObject>> minions;
        for (const char* name : names)
        {
            minions.emplace_back(&Minion(name));
        }
        return minions;
    }
    static std::vector<std::string> Names(const std::vector<Engine::Ref<Engine::SceneObject>>& minions)
    {
        std::vector<std::string> names;
        for (const auto& minion : minions)
        {
            names.push_back(minion->Name());
        }
        return names;
    }
    /// The names of the children of the node at `path`, in sibling order.
    static std::vector<std::string> ChildNames(const std::string& path)
    {
        std::vector<std::string> names;
        for (const Engine::SceneObject* child : At(path).Children())
        {
            names.push_back(child->Name());
        }
        return names;
    }

    /// Gives the player exactly these minions and this deck, and rebuilds the collection.
    void SetMinions(std::initializer_list<const char*> deck, std::initializer_list<const char*> owned)
    {
        Game().deckList = Minions(deck);
        Game().unlockedCardList = Minions(owned);
        Collection().MakeCardList();
        platform->RunFrames(1);
    }
    /// Shows the collection screen and lays it out.
    void ShowCollection()
    {
        Collection().Show();
        platform->RunFrames(2);
    }
    void ShowSummoning()
    {
        Summoning().Show();
        platform->RunFrames(2);
    }

    static UI::CardEntry& Entry(const std::string& path) { return *At(path).GetComponent<UI::CardEntry>(); }
    static std::string Text(const std::string& path)
    {
        return At(path).GetComponent<Engine::Label>()->Text();
    }
    static bool Usable(const std::string& path)
    {
        return At(path).GetComponent<Engine::Button>()->IsInteractable();
    }
    static bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    static bool PopupOpen() { return Collection().popupWndGO->ActiveInHierarchy(); }
};

} // namespace GameTests
