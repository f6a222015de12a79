#include "game/content/projectile_defs.h"

#include "game/content/asset_reader.h"

namespace Content
{

namespace
{

BulletDef ParseBullet(const AssetValue& value, TemplateNames& names)
{
    return {
        .name = ReadNewName(value, names.bullets),
        .side = ReadSide(value["side"]),
        .sprite = value["sprite"].String(),
        .artSize = value["artSize"].Float(),
        .radius = value["radius"].Float(),
        .speed = value["speed"].Float(),
        .gravityScale = value["gravityScale"].Float(),
        .lifeTime = value["lifeTime"].Float(),
        .deBuffExDamage = value["deBuffExDamage"].Int(),
        .dontDestroyAfterHit = value["dontDestroyAfterHit"].Bool(),
        .aoeChance = value["aoeChance"].Int(),
        .aoeDamageModify = value["aoeDamageModify"].Float(),
        .aoeSize = value["aoeSize"].Float(),
    };
}

} // namespace

ProjectilesDef ParseProjectiles(const AssetValue& document, TemplateNames& names)
{
    ProjectilesDef projectiles;
    const AssetValue defaults = document["defaults"];
    for (const AssetValue& entry : document["bullets"].Items())
    {
        projectiles.bullets.push_back(ParseBullet(entry.Over(defaults), names));
    }
    for (const AssetValue& entry : document["effects"].Items())
    {
        projectiles.effects.push_back(ParseTimedEffect(entry, names));
    }
    return projectiles;
}

} // namespace Content
