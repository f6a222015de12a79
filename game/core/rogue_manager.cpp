#include "game/core/rogue_manager.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/core/common/object_pool.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/tech_config.h"
#include "game/ui/ui_battle_panel.h"
#include "runtime/game_math.h"
#include "runtime/random.h"

#include <algorithm>
#include <string>

namespace Core
{

void RogueManager::LoadRogueConfig()
{
    allTechList.clear();
    for (auto* tech : Engine::Resources::LoadAll<Engine::SceneObject>(std::string(TECH_FOLDER) + "/"))
    {
        allTechList.emplace_back(tech);
    }
}

void RogueManager::RefreshProp()
{
    static_cast<RogueProps&>(*this) = RogueProps{};
    for (const std::string& name : techListStr)
    {
        const auto* tech =
            Engine::Resources::Load<Engine::SceneObject>(std::string(TECH_FOLDER) + "/" + name);
        if (auto* config = tech != nullptr ? tech->GetComponent<UI::TechConfig>() : nullptr)
        {
            config->EnableTech();
        }
    }
    roguePropMinionDamageModify += roguePropMinionRoundDamageModify * static_cast<float>(techListStr.size());
}

void RogueManager::AddTech(const Engine::SceneObject& tech)
{
    techListStr.push_back(ObjectPool::PoolKey(tech.Name()));
    RefreshTechIcons();
    RefreshProp();
}

void RogueManager::ResetTech()
{
    techListStr.clear();
    RefreshTechIcons();
    static_cast<RogueProps&>(*this) = RogueProps{};
}

int32_t RogueManager::TechWeight(const Engine::SceneObject& tech) const
{
    const auto* config = tech.GetComponent<UI::TechConfig>();
    if (config == nullptr || !config->isLegend)
    {
        return normalWeight;
    }
    if (std::find(techListStr.begin(), techListStr.end(), tech.Name()) != techListStr.end())
    {
        return 0;
    }
    const UpgradeManager& upgrades = UpgradeManager::InstanceOrDefault();
    return Runtime::MultiplyTruncate(
        upgrades.upgradePropLegendTech * static_cast<float>(upgrades.upgradeLevelLegendTech) + 1.0f,
        legendWeight);
}

std::vector<Engine::SceneObject*> RogueManager::PickRandomTechs(int32_t count) const
{
    std::vector<Engine::SceneObject*> chosen;
    if (count >= static_cast<int32_t>(allTechList.size()))
    {
        for (const Engine::Ref<Engine::SceneObject>& tech : allTechList)
        {
            if (tech)
            {
                chosen.push_back(tech.Get());
            }
        }
        return chosen;
    }
    struct Candidate
    {
        Engine::SceneObject* tech;
        int64_t weight;
    };
    std::vector<Candidate> candidates;
    for (const Engine::Ref<Engine::SceneObject>& tech : allTechList)
    {
        if (tech)
        {
            // A negative weight from odd set-up counts as none, so the walk below always ends on a
            // candidate.
            candidates.push_back({tech.Get(), std::max<int64_t>(0, TechWeight(*tech))});
        }
    }
    Runtime::Random& random = Runtime::GameRandom();
    while (static_cast<int32_t>(chosen.size()) < count && !candidates.empty())
    {
        int64_t total = 0;
        for (const Candidate& candidate : candidates)
        {
            total += candidate.weight;
        }
        if (total <= 0)
        {
            // Nothing left with any weight: the offer ends with what it has.
            break;
        }
        int64_t r = total <= INT32_MAX
                        ? random.Range(0, static_cast<int32_t>(total))
                        : static_cast<int64_t>(random.NextU64() % static_cast<uint64_t>(total));
        auto pick = candidates.begin();
        while (r >= pick->weight)
        {
            r -= pick->weight;
            ++pick;
        }
        chosen.push_back(pick->tech);
        candidates.erase(pick);
    }
    return chosen;
}

void RogueManager::RefreshTechIcons()
{
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->RefreshTech();
    }
}

} // namespace Core
