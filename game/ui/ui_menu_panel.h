#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The pause menu: damage numbers and sound on or off, the language, wiping the save, and the cheat
/// panel of development and test builds. The game stands still while the menu is open. On desktop,
/// Escape closes the topmost popup, panel or the menu, or opens the menu when nothing is open.
class UIMenuPanel : public Engine::ComponentBase<UIMenuPanel, Core::Singleton<UIMenuPanel>>
{
public:
    /// The texts of a setting that is on or off.
    static constexpr std::string_view ON_TERM = "UIMenuOn";
    static constexpr std::string_view OFF_TERM = "UIMenuOff";
    /// How many minions of the deck the unit cheat strengthens.
    static constexpr size_t CHEAT_UNIT_COUNT = 2;

    /// Holds everything the menu draws.
    Engine::Ref<Engine::SceneObject> root;
    /// The cheat panel.
    Engine::Ref<Engine::SceneObject> cheatPanelGO;
    /// "ON" while damage numbers are shown.
    Engine::Ref<Engine::Label> damageShowText;
    /// "ON" while the sound is off.
    Engine::Ref<Engine::Label> muteText;
    /// The question asked before the save is wiped.
    Engine::Ref<Engine::SceneObject> resetConfirm;
    /// The languages offered (names of the localisation table) and, at the same positions, the marks
    /// shown on the current one.
    std::vector<std::string> languageNames;
    std::vector<Engine::Ref<Engine::SceneObject>> languageMarks;
    /// Gold the gold cheat adds (set-up).
    int32_t cheatGold = 0;
    /// Attack, hit points and speed the unit cheat gives the first minions of the deck (set-up).
    int32_t cheatUnitAttack = 0;
    int32_t cheatUnitMaxHp = 0;
    float cheatUnitSpeed = 0.0f;

    /// Stops the game (time scale 0) and opens the menu with the settings as they stand.
    void Show();
    /// Closes the menu; the game runs again unless another pause (the round banner, the unit info
    /// panel, a tutorial) still holds it. Nothing when it is closed.
    void Hide();
    /// Turns the damage numbers on or off.
    void SwitchDamageShow();
    /// Turns all sound off or on again.
    void SwitchMute();
    /// Makes `language` (a language name of the localisation table) the current one; the menu, the
    /// minion collection and the screen shown under the menu are redrawn in it at once.
    void ChangeLanguage(const std::string& language);
    /// Asks whether the save should really be wiped; `CancelResetSave` takes the question back.
    void AskResetSave();
    void CancelResetSave();
    /// Deletes the save file and quits without saving: the next start is a fresh game.
    void ResetSave();
    /// Opens the cheat panel, only in development and test builds; otherwise nothing happens.
    void ShowCheatPanel();
    void HideCheatPanel();
    /// Cheats: gold, the first level of the next world, the next level, strong deck minions.
    void CheatGold();
    void CheatSkipWorld();
    void CheatSkipStage();
    void CheatUnit();
    /// What Escape does: closes the topmost popup (when a click beside it would), the question, the
    /// cheat panel or the menu, or opens the menu. Nothing while a rewarded video plays.
    void OnEscape();

    void Update() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIMenuPanel::root);
        fields.Field("cheatPanelGO", &UIMenuPanel::cheatPanelGO);
        fields.Field("damageShowText", &UIMenuPanel::damageShowText);
        fields.Field("muteText", &UIMenuPanel::muteText);
        fields.Field("resetConfirm", &UIMenuPanel::resetConfirm);
        fields.Field("languageNames", &UIMenuPanel::languageNames);
        fields.Field("languageMarks", &UIMenuPanel::languageMarks);
        fields.Field("cheatGold", &UIMenuPanel::cheatGold);
        fields.Field("cheatUnitAttack", &UIMenuPanel::cheatUnitAttack);
        fields.Field("cheatUnitMaxHp", &UIMenuPanel::cheatUnitMaxHp);
        fields.Field("cheatUnitSpeed", &UIMenuPanel::cheatUnitSpeed);
        fields.Handler("Show", &UIMenuPanel::Show);
        fields.Handler("Hide", &UIMenuPanel::Hide);
        fields.Handler("SwitchDamageShow", &UIMenuPanel::SwitchDamageShow);
        fields.Handler("SwitchMute", &UIMenuPanel::SwitchMute);
        fields.Handler("ChangeLanguage", &UIMenuPanel::ChangeLanguage);
        fields.Handler("AskResetSave", &UIMenuPanel::AskResetSave);
        fields.Handler("CancelResetSave", &UIMenuPanel::CancelResetSave);
        fields.Handler("ResetSave", &UIMenuPanel::ResetSave);
        fields.Handler("ShowCheatPanel", &UIMenuPanel::ShowCheatPanel);
        fields.Handler("HideCheatPanel", &UIMenuPanel::HideCheatPanel);
        fields.Handler("CheatGold", &UIMenuPanel::CheatGold);
        fields.Handler("CheatSkipWorld", &UIMenuPanel::CheatSkipWorld);
        fields.Handler("CheatSkipStage", &UIMenuPanel::CheatSkipStage);
        fields.Handler("CheatUnit", &UIMenuPanel::CheatUnit);
    }

private:
    /// Redraws the two on/off texts and the current language's mark.
    void RefreshSettings();
    static bool IsOpen(const Engine::Ref<Engine::SceneObject>& panel);
};

} // namespace UI
