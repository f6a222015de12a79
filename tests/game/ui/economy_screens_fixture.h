#pragma once

#include "engine/prefs/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "tests/game/ui/screens_fixture.h"

#include <functional>
#include <string>

namespace GameTests
{

/// The whole game with its screens, started from the save of a player past the tutorials, for the
/// prison, shop and upgrade screens.
class EconomyScreensFixture : public ScreensFixture
{
protected:
    static constexpr const char* PRISON = "UI/SafeArea/Main/Prison/Root/Panel/";
    static constexpr const char* SHOP = "UI/SafeArea/Main/Shop/Root/Panel/";
    static constexpr const char* UPGRADES = "UI/SafeArea/Main/Upgrades/Root/";

    /// Starts the game from a save holding `gold` and `humans` and what `write` adds.
    void StartWith(int32_t gold, int32_t humans, const std::function<void(Engine::SaveStore&)>& write = {})
    {
        SeedSave(
            [&](Engine::SaveStore& store)
            {
                store.SetBoolMap("GAME_STATUS_SAVE", {});
                store.SetInt("currencyGold", gold);
                store.SetInt("currencyHuman", humans);
                if (write)
                {
                    write(store);
                }
            });
        StartScreens();
    }

    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static Engine::Label& LabelAt(const std::string& path) { return *At(path).GetComponent<Engine::Label>(); }
    static Engine::Button& ButtonAt(const std::string& path)
    {
        return *At(path).GetComponent<Engine::Button>();
    }

    /// The text of the newest toast, or "" when none is shown.
    static std::string LastToast()
    {
        const Engine::SceneObject& notices = At("UI/Toasts/Notices");
        if (notices.ChildCount() == 0)
        {
            return "";
        }
        const Engine::SceneObject* text = notices.GetChild(notices.ChildCount() - 1).FindChild("Panel/Text");
        return text != nullptr ? text->GetComponent<Engine::Label>()->Text() : "";
    }
};

} // namespace GameTests
