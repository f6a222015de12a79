#include "game/ui/tech_config.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/ui/screen_text.h"
#include "game/ui/shown.h"
#include "game/ui/tech_btn_config.h"
#include "game/ui/ui_win_panel.h"

#include <string>

namespace UI
{

void TechConfig::RefreshTech()
{
    TechBtnConfig* card = techBtnConfig.Get();
    if (card == nullptr)
    {
        return;
    }
    SetShown(card->legend, isLegend);
    if (card->techIcon)
    {
        card->techIcon->SetSprite(techIcon);
    }
    const std::string name = TemplateName(GetSceneObject());
    if (card->techName)
    {
        card->techName->SetText(Translate("TechName" + name));
    }
    if (card->techDesc)
    {
        card->techDesc->SetText(Translate("TechDesc" + name));
    }
    if (card->techBtn)
    {
        // Only this card's own listener is replaced: the button's click sound listens too.
        card->techBtn->onClick.RemoveListener(this, &TechConfig::OnTechClicked);
        card->techBtn->onClick.AddListener(this, &TechConfig::OnTechClicked);
    }
}

void TechConfig::OnTechClicked()
{
    if (Core::RogueManager* rogue = Core::RogueManager::Instance())
    {
        rogue->AddTech(GetSceneObject());
    }
    Core::GameManager* game = Core::GameManager::Instance();
    if (game != nullptr)
    {
        game->missedTechStr.clear();
    }
    if (UIWinPanel* win = UIWinPanel::Instance())
    {
        win->CloseWinPanel();
    }
    if (game != nullptr)
    {
        game->SaveData();
    }
}

} // namespace UI
