#include "game/content/tech_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "game/content/recipe_parts.h"
#include "game/content/tech_defs.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/tech_scripts/tech_scripts.h"

#include <memory>
#include <string>

namespace Content
{

namespace
{

void SetAmounts(UI::TechConfig& tech, const std::vector<TechAmountDef>& amounts)
{
    for (const UI::TechAmount& amount : tech.Amounts())
    {
        for (const TechAmountDef& def : amounts)
        {
            if (def.name != amount.name)
            {
                continue;
            }
            if (auto* whole = std::get_if<int32_t*>(&amount.value))
            {
                **whole = std::get<int32_t>(def.value);
            }
            else
            {
                *std::get<float*>(amount.value) = std::get<float>(def.value);
            }
        }
    }
}

void BuildTech(const TechDef& def)
{
    std::unique_ptr<UI::TechConfig> tech = Gameplay::TechScripts::MakeTech(def.kind);
    if (tech == nullptr)
    {
        return;
    }
    tech->isLegend = def.isLegend;
    tech->techIcon = Engine::Graphics::FindSprite(Engine::EmojiSpriteName(def.art).c_str());
    SetAmounts(*tech, def.amounts);
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.AddComponent(std::move(tech));
    Engine::Resources::Register(std::string(Core::RogueManager::TECH_FOLDER) + "/" + def.name, root);
}

} // namespace

void BuildTechTemplates(const TechsDef& techs)
{
    for (const TechDef& tech : techs.techs)
    {
        BuildTech(tech);
    }
}

void SetUpRogueManager(const RogueManagerDef& def)
{
    Core::RogueManager* rogue = Core::RogueManager::Instance();
    if (rogue == nullptr)
    {
        return;
    }
    rogue->normalWeight = def.normalWeight;
    rogue->legendWeight = def.legendWeight;
    rogue->goldPerTech = def.goldPerTech;
    rogue->deathBombSize = def.deathBombSize;
    rogue->bonePrefab =
        FindTemplate(Core::GameManager::MINION_CONFIG_FOLDER, def.bonePrefab, "the technology list");
}
} // namespace Content
