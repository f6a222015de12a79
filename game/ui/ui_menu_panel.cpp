#include "game/ui/ui_menu_panel.h"

#include "engine/ads/ad_sdk.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/prefs/save_store.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/field_pause.h"
#include "game/core/game_manager.h"
#include "game/online/tarn_corvex_host.h"
#include "game/ui/popup_ui_controller.h"
#include "game/ui/screen_text.h"
#include "game/ui/ui_button_panel.h"
#include "game/ui/ui_minion_panel.h"

namespace UI
{
namespace MenuParts
{

void ShowOnOff(const Engine::Ref<Engine::Label>& text, bool on)
{
    if (Engine::Label* label = text.Get())
    {
        label->SetText(Translate(on ? UIMenuPanel::ON_TERM : UIMenuPanel::OFF_TERM));
    }
}

void SetShown(const Engine::Ref<Engine::SceneObject>& panel, bool shown)
{
    if (Engine::SceneObject* object = panel.Get())
    {
        object->SetActive(shown);
    }
}

} // namespace MenuParts

bool UIMenuPanel::IsOpen(const Engine::Ref<Engine::SceneObject>& panel)
{
    return panel && panel->ActiveSelf();
}

void UIMenuPanel::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
    {
        OnEscape();
    }
}

void UIMenuPanel::OnEscape()
{
    if (Engine::AdSdk::IsShowing())
    {
        return;
    }
    if (PopupUIController* popups = PopupUIController::Instance())
    {
        if (Engine::SceneObject* cover = popups->BlackBackground(); cover != nullptr && cover->ActiveSelf())
        {
            popups->OnBlackBackgroundClick();
            return;
        }
    }
    if (IsOpen(resetConfirm))
    {
        CancelResetSave();
    }
    else if (IsOpen(cheatPanelGO))
    {
        HideCheatPanel();
    }
    else if (IsOpen(root))
    {
        Hide();
    }
    else
    {
        Show();
    }
}

void UIMenuPanel::Show()
{
    Core::FieldPause::Hold(Core::PauseReason::Menu);
    MenuParts::SetShown(root, true);
    RefreshSettings();
}

void UIMenuPanel::Hide()
{
    if (!IsOpen(root))
    {
        return;
    }
    MenuParts::SetShown(resetConfirm, false);
    MenuParts::SetShown(root, false);
    Core::FieldPause::Release(Core::PauseReason::Menu);
}

void UIMenuPanel::RefreshSettings()
{
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    MenuParts::ShowOnOff(damageShowText, game.damageShow);
    MenuParts::ShowOnOff(muteText, game.mute);
    const std::string current = Engine::Localization::CurrentLanguage();
    for (size_t i = 0; i < languageMarks.size(); ++i)
    {
        MenuParts::SetShown(languageMarks[i], i < languageNames.size() && languageNames[i] == current);
    }
}

void UIMenuPanel::SwitchDamageShow()
{
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->damageShow = !game->damageShow;
    }
    RefreshSettings();
}

void UIMenuPanel::SwitchMute()
{
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->mute = !game->mute;
        if (Core::AudioManager* audio = Core::AudioManager::Instance())
        {
            audio->SetMute(game->mute);
        }
    }
    RefreshSettings();
}

void UIMenuPanel::ChangeLanguage(const std::string& language)
{
    Engine::Localization::SetCurrentLanguage(language);
    if (UIMinionPanel* minions = UIMinionPanel::Instance())
    {
        minions->RefreshAllCardEntry();
    }
    // Labels bound to a term follow on their own; what code wrote is written again.
    if (UIButtonPanel* tabs = UIButtonPanel::Instance())
    {
        tabs->RefreshCurrentPanel();
    }
    RefreshSettings();
}

void UIMenuPanel::AskResetSave()
{
    MenuParts::SetShown(resetConfirm, true);
}

void UIMenuPanel::CancelResetSave()
{
    MenuParts::SetShown(resetConfirm, false);
}

void UIMenuPanel::ResetSave()
{
    Engine::SaveStore::Default().DeleteFile();
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->isReset = true;
    }
    Engine::Application::Quit();
}

void UIMenuPanel::ShowCheatPanel()
{
    if (ProjectTarn::Corvex::TarnCorvexHost::IsDevTestBuild())
    {
        MenuParts::SetShown(cheatPanelGO, true);
    }
}

void UIMenuPanel::HideCheatPanel()
{
    MenuParts::SetShown(cheatPanelGO, false);
}

} // namespace UI
