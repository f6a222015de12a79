#include "game/gameplay/tech_scripts/tech_scripts.h"

#include <utility>

namespace Gameplay::TechScripts
{

namespace
{

using TechFactory = std::unique_ptr<UI::TechConfig> (*)();

template <class Tech> std::pair<std::string_view, TechFactory> Entry()
{
    return {Tech::KIND, [] { return std::unique_ptr<UI::TechConfig>(std::make_unique<Tech>()); }};
}

const std::vector<std::pair<std::string_view, TechFactory>>& Factories()
{
    static const std::vector<std::pair<std::string_view, TechFactory>> s_factories{
        Entry<TechBigMinionHurt>(), Entry<TechBigMinionMaxHurtPercent>(),
        Entry<TechDeathBomb>(),     Entry<TechDestroyTowerBone>(),
        Entry<TechMaxCost>(),       Entry<TechMeleeMinionSpeed>(),
        Entry<TechMinionAoeHurt>(), Entry<TechMinionAttackInterval>(),
        Entry<TechMinionDamage>(),  Entry<TechMinionDamageEx>(),
        Entry<TechMinionHurt>(),    Entry<TechMinionMaxHp>(),
        Entry<TechMinionRecover>(), Entry<TechMinionRoundDamage>(),
        Entry<TechMinionSpeed>(),   Entry<TechRoundBone>(),
        Entry<TechRoundCount>(),    Entry<TechRoundSummonBigMinion>(),
    };
    return s_factories;
}

} // namespace

void TechDeathBomb::EnableTech()
{
    if (Core::RogueManager* rogue = Core::RogueManager::Instance())
    {
        rogue->roguePropDeathBomb = true;
    }
    UI::TechConfig::EnableTech();
}

void TechMinionDamageEx::EnableTech()
{
    if (Core::RogueManager* rogue = Core::RogueManager::Instance())
    {
        rogue->roguePropMinionDamageModify += prop1;
        rogue->roguePropMinionHurtModify += prop2;
    }
    UI::TechConfig::EnableTech();
}

std::unique_ptr<UI::TechConfig> MakeTech(std::string_view kind)
{
    for (const auto& [name, make] : Factories())
    {
        if (name == kind)
        {
            return make();
        }
    }
    return nullptr;
}

std::vector<std::string_view> TechKinds()
{
    std::vector<std::string_view> kinds;
    for (const auto& entry : Factories())
    {
        kinds.push_back(entry.first);
    }
    return kinds;
}

} // namespace Gameplay::TechScripts
