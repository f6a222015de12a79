#include "game/content/effect_defs.h"

#include "game/content/asset_reader.h"

namespace Content
{

TimedEffectDef ParseTimedEffect(const AssetValue& value, TemplateNames& names)
{
    return {ReadNewName(value, names.effects), ReadEmoji(value), value["time"].Float()};
}

EffectsDef ParseEffects(const AssetValue& document, TemplateNames& names)
{
    const AssetValue damageShow = document["damageShow"];
    const AssetValue aoe = document["aoe"];
    return {
        .damageShow = {ReadNewName(damageShow, names.effects), damageShow["time"].Float(),
                       damageShow["fontSize"].Float(), damageShow["outlineWidth"].Float(),
                       damageShow["rise"].Float(), damageShow["popScale"].Float()},
        .aoe = {ReadNewName(aoe, names.effects), aoe["sprite"].String()},
        .deadEffect = ParseTimedEffect(document["deadEffect"], names),
    };
}

} // namespace Content
