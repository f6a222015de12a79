#pragma once

#include "game/content/def_parts.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Content
{

/// One set-up amount of a technology, by the name its kind gives it.
struct TechAmountDef
{
    std::string name;
    std::variant<float, int32_t> value;
};

/// One technology: its name, its kind (a class of `Gameplay::TechScripts`), whether it is legendary,
/// its picture and the amounts its kind takes, in the kind's order.
struct TechDef
{
    std::string name;
    std::string kind;
    bool isLegend = false;
    std::string art;
    std::vector<TechAmountDef> amounts;
};

/// The set-up of the `RogueManager`: the draw weights, the gold per technology of each world, the
/// minion several technologies summon and the size of the death bomb.
struct RogueManagerDef
{
    int32_t normalWeight = 0;
    int32_t legendWeight = 0;
    std::vector<int32_t> goldPerTech;
    std::string bonePrefab;
    float deathBombSize = 0.0f;
};

/// The technologies of assets/technologies.json, in catalogue order.
struct TechsDef
{
    RogueManagerDef rogueManager;
    std::vector<TechDef> techs;
};

/// Reads assets/technologies.json. Minions must be read first; `worldCount` is the number of worlds of
/// the level list, each of which needs its gold per technology.
TechsDef ParseTechs(const AssetValue& document, const TemplateNames& names, size_t worldCount);

} // namespace Content
