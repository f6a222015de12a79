#pragma once

#include "engine/core/vector2.h"
#include "game/core/common/minion_group.h"

#include <set>
#include <string>

namespace Content
{

class AssetValue;

/// A box shape: its size and the offset of its centre, in local units.
struct BoxDef
{
    Engine::Vector2 size;
    Engine::Vector2 offset;
};

/// A picture drawn from an emoji: the emoji text and its size in world units.
struct EmojiDef
{
    std::string art;
    float artSize = 0.0f;
};

/// The names of the templates read so far, by kind, against which the names an entry refers to are
/// checked. The content is read in the order its templates are built, so a name refers back.
struct TemplateNames
{
    std::set<std::string> effects;
    std::set<std::string> bullets;
    std::set<std::string> playerMinions;
    std::set<std::string> enemyMinions;
    std::set<std::string> towers;
    std::set<std::string> humans;
};

/// {"size": [w, h], "offset": [x, y]}.
BoxDef ReadBox(const AssetValue& value);
/// The fields "art" and "artSize" of `value`.
EmojiDef ReadEmoji(const AssetValue& value);
/// "Player" or "Enemy".
Core::MinionGroup ReadSide(const AssetValue& value);
/// The field "name" of `value`: not empty, and none of `taken`, to which it is added.
std::string ReadNewName(const AssetValue& value, std::set<std::string>& taken);

} // namespace Content
