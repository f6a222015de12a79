#include "game/content/ui/ui_styles.h"

#include "game/content/ui/ui_parse_parts.h"

namespace Content
{
namespace
{

constexpr std::string_view DEFAULT_TEXT_STYLE = "default";

std::map<std::string, AssetValue, std::less<>> Named(const AssetValue& styles)
{
    std::map<std::string, AssetValue, std::less<>> named;
    for (const std::string& name : styles.Keys())
    {
        named.emplace(name, styles[name]);
    }
    return named;
}

const AssetValue& StyleNamed(const std::map<std::string, AssetValue, std::less<>>& styles,
                             const AssetValue& name, std::string_view kind)
{
    const auto found = styles.find(name.String());
    if (found == styles.end())
    {
        name.Fail("names the " + std::string(kind) + " style '" + name.String() +
                  "', which styles.json does not have");
    }
    return found->second;
}

} // namespace

UiStyles::UiStyles(const AssetValue& document)
{
    CheckKeys(document, {"textStyles", "buttonStyles"});
    _text = Named(document["textStyles"]);
    _buttons = Named(document["buttonStyles"]);
    if (!_text.contains(DEFAULT_TEXT_STYLE))
    {
        document["textStyles"].Fail("lacks the \"default\" style that labels without a style take");
    }
    // Each style is checked on its own, so that a fault is named in this file, not in a label using it.
    for (const auto& [name, style] : _text)
    {
        CheckKeys(style,
                  {"fontSize", "bold", "color", "alignment", "outline", "outlineColor", "wrap", "shrink"});
        ReadTextStyle(style);
    }
}

UiTextStyleDef UiStyles::LabelStyle(const AssetValue& label) const
{
    const std::optional<AssetValue> name = label.Find("style");
    const AssetValue& style =
        name ? StyleNamed(_text, *name, "text") : _text.find(DEFAULT_TEXT_STYLE)->second;
    return ReadTextStyle(label.Over(style));
}

UiTextStyleDef UiStyles::ReadTextStyle(const AssetValue& value)
{
    UiTextStyleDef def;
    Engine::TextStyle& style = def.style;
    style.fontSize = Optional(value, "fontSize", style.fontSize, &AssetValue::Float);
    if (style.fontSize <= 0.0f)
    {
        value["fontSize"].Fail("must be above 0");
    }
    style.bold = Optional(value, "bold", style.bold, &AssetValue::Bool);
    style.alignment =
        Optional(value, "alignment", style.alignment,
                 [](const AssetValue& alignment) { return alignment.Enum(TEXT_ALIGNMENT_NAMES); });
    style.outlineWidth = Optional(value, "outline", style.outlineWidth, &AssetValue::Float);
    style.wrap = Optional(value, "wrap", style.wrap, &AssetValue::Bool);
    style.shrinkToFit = Optional(value, "shrink", style.shrinkToFit, &AssetValue::Bool);
    def.color = Optional(value, "color", def.color, ReadUiColor);
    def.outlineColor = Optional(value, "outlineColor", UiColor{{}, style.outlineColor}, ReadUiColor);
    return def;
}

std::optional<AssetValue> UiStyles::ButtonStyleOf(const AssetValue& button) const
{
    if (const std::optional<AssetValue> name = button.Find("style"))
    {
        return StyleNamed(_buttons, *name, "button");
    }
    return std::nullopt;
}

} // namespace Content
