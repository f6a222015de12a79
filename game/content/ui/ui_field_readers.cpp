#include "game/content/ui/ui_field_readers.h"

#include "engine/render/graphics.h"
#include "game/content/recipe_parts.h"
#include "game/content/ui/ui_component_types.h"
#include "game/content/ui/ui_node_index.h"
#include "game/content/ui/ui_parse_parts.h"

namespace Content::UiFields
{

const UiNodeDef& CheckNode(const AssetValue& value, const UiFieldCheck& check, std::type_index type)
{
    const std::string path = ReadNodePath(value);
    const UiNodeDef* node = check.tree.Resolve(check.node, path);
    if (node == nullptr)
    {
        value.Fail("names the node '" + path + "' from '" + check.node.name + "', and there is none");
    }
    if (type != typeid(Engine::SceneObject) && !check.types.Carries(*node, type))
    {
        value.Fail("names the node '" + path + "', which carries no " + check.types.KindName(type));
    }
    return *node;
}

const Engine::Sprite* ReadSprite(const AssetValue& value)
{
    const std::string name = value.String();
    const Engine::Sprite* sprite = Engine::Graphics::FindSprite(name.c_str());
    // Without an atlas (a run that draws nothing) no sprite can be found, and none is missed.
    if (sprite == nullptr && Engine::Graphics::Atlas() != nullptr)
    {
        value.Fail("names the sprite '" + name + "', which the game's art does not have");
    }
    return sprite;
}

const Engine::AudioClip* ReadClip(const AssetValue& value)
{
    return ClipNamed(value.String());
}

void CheckColor(const AssetValue& value)
{
    ReadUiColor(value);
}

Engine::Color ReadColor(const AssetValue& value)
{
    return ReadUiColor(value).Get();
}

} // namespace Content::UiFields
