#include "game/content/ui/tech_cards.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/content/asset_error.h"
#include "game/content/ui/ui_content.h"
#include "game/content/ui/ui_defs.h"
#include "game/content/ui/ui_node_builder.h"
#include "game/core/rogue_manager.h"
#include "game/ui/tech_btn_config.h"
#include "game/ui/tech_config.h"

#include <string>

namespace Content
{

const UiNodeDef& FindTechCard(const UiContent& content)
{
    for (const UiScreenDef& screen : content.screens)
    {
        for (const UiNodeDef& item : screen.templates)
        {
            if (item.name == TECH_CARD_TEMPLATE)
            {
                return item;
            }
        }
    }
    throw AssetError(std::string(UI_INDEX_FILE), "",
                     "No screen file defines the template '" + std::string(TECH_CARD_TEMPLATE) +
                         "' that the technology cards are built from.");
}

void BuildTechCards(const UiNodeDef& card, const UiComponentTypes& types)
{
    for (Engine::SceneObject* tech :
         Engine::Resources::LoadAll<Engine::SceneObject>(std::string(Core::RogueManager::TECH_FOLDER) + "/"))
    {
        UiObjects objects;
        BuildUiNode(card, *tech, objects);
        WireUiTree(card, objects, types);
        if (auto* config = tech->GetComponent<UI::TechConfig>())
        {
            config->techBtnConfig = tech->GetComponent<UI::TechBtnConfig>();
        }
    }
}

} // namespace Content
