#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

namespace Engine
{
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The top bar: the player's gold and prison count, the menu button, and the cheat button, which is
/// there only while the developer and test options are on.
class UITopPanel : public Engine::ComponentBase<UITopPanel, Core::Singleton<UITopPanel>>
{
public:
    /// Gold owned; counts to a new amount when it carries a `NumberText`.
    Engine::Ref<Engine::Label> goldText;
    /// Humans held out of the prison's capacity.
    Engine::Ref<Engine::Label> humanText;
    /// The button that opens the cheat panel.
    Engine::Ref<Engine::SceneObject> cheatBtn;

    /// Redraws gold and humans from the saved progress: the humans magenta while the prison has room,
    /// red when it is full.
    void RefreshCurrency();
    /// Opens the menu.
    void OnMenuBtn();
    /// Opens the cheat panel (only in development and test builds).
    void OnCheatMenuBtn();

    void Start() override;
    /// Shows the cheat button exactly while the developer and test options are on, which the game's
    /// host may decide some time after the start.
    void Update() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("goldText", &UITopPanel::goldText);
        fields.Field("humanText", &UITopPanel::humanText);
        fields.Field("cheatBtn", &UITopPanel::cheatBtn);
        fields.Handler("OnMenuBtn", &UITopPanel::OnMenuBtn);
        fields.Handler("OnCheatMenuBtn", &UITopPanel::OnCheatMenuBtn);
    }

private:
    /// The gold has been drawn once: later changes count to the new amount.
    bool _goldShown = false;
};

} // namespace UI
