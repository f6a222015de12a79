#include "game/content/tech_defs.h"

#include "game/content/asset_reader.h"
#include "game/gameplay/tech_scripts/tech_scripts.h"

#include <memory>

namespace Content
{

namespace
{

RogueManagerDef ParseRogueManager(const AssetValue& value, const TemplateNames& names, size_t worldCount)
{
    RogueManagerDef def{
        .normalWeight = value["normalWeight"].Int(),
        .legendWeight = value["legendWeight"].Int(),
        .goldPerTech = value["goldPerTech"].List(&AssetValue::Int),
        .bonePrefab = value["bonePrefab"].Reference(names.playerMinions, "minion"),
        .deathBombSize = value["deathBombSize"].Float(),
    };
    if (def.normalWeight < 0)
    {
        value["normalWeight"].Fail("holds a negative weight");
    }
    if (def.legendWeight < 0)
    {
        value["legendWeight"].Fail("holds a negative weight");
    }
    if (def.goldPerTech.size() != worldCount)
    {
        value["goldPerTech"].Fail("holds " + std::to_string(def.goldPerTech.size()) +
                                  " entries where one per world (" + std::to_string(worldCount) +
                                  ") is expected");
    }
    return def;
}

std::string KnownKinds()
{
    std::string known;
    for (const std::string_view kind : Gameplay::TechScripts::TechKinds())
    {
        known += (known.empty() ? "" : ", ") + std::string(kind);
    }
    return known;
}

TechDef ParseTech(const AssetValue& entry, std::set<std::string>& taken)
{
    TechDef tech{.name = ReadNewName(entry, taken)};
    const AssetValue kind = entry["kind"];
    tech.kind = kind.String();
    const std::unique_ptr<UI::TechConfig> sample = Gameplay::TechScripts::MakeTech(tech.kind);
    if (sample == nullptr)
    {
        kind.Fail("names the unknown kind of technology '" + tech.kind + "'. Known kinds: " + KnownKinds());
    }
    tech.isLegend = entry["isLegend"].Bool();
    tech.art = entry["art"].String();
    for (const UI::TechAmount& amount : sample->Amounts())
    {
        const AssetValue field = entry[amount.name];
        if (std::holds_alternative<int32_t*>(amount.value))
        {
            tech.amounts.push_back({std::string(amount.name), field.Int()});
        }
        else
        {
            tech.amounts.push_back({std::string(amount.name), field.Float()});
        }
    }
    return tech;
}

} // namespace

TechsDef ParseTechs(const AssetValue& document, const TemplateNames& names, size_t worldCount)
{
    TechsDef techs{.rogueManager = ParseRogueManager(document["rogueManager"], names, worldCount)};
    std::set<std::string> taken;
    for (const AssetValue& entry : document["techs"].Items())
    {
        techs.techs.push_back(ParseTech(entry, taken));
    }
    return techs;
}

} // namespace Content
