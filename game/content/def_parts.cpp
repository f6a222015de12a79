#include "game/content/def_parts.h"

#include "game/content/asset_reader.h"

namespace Content
{

namespace
{

constexpr Runtime::EnumNameTable<Core::MinionGroup, 2> SIDE_NAMES{{
    {Core::MinionGroup::Player, "Player"},
    {Core::MinionGroup::Enemy, "Enemy"},
}};

} // namespace

BoxDef ReadBox(const AssetValue& value)
{
    return {value["size"].Vector2(), value["offset"].Vector2()};
}

EmojiDef ReadEmoji(const AssetValue& value)
{
    return {value["art"].String(), value["artSize"].Float()};
}

Core::MinionGroup ReadSide(const AssetValue& value)
{
    return value.Enum(SIDE_NAMES);
}

std::string ReadNewName(const AssetValue& value, std::set<std::string>& taken)
{
    const AssetValue field = value["name"];
    std::string name = field.String();
    if (name.empty())
    {
        field.Fail("holds an empty name");
    }
    if (!taken.insert(name).second)
    {
        field.Fail("repeats the name '" + name + "' of an earlier entry");
    }
    return name;
}

} // namespace Content
