#include "game/content/ui/ui_widget_parser.h"

#include "engine/render/builtin_art.h"
#include "game/content/ui/term_table.h"
#include "game/content/ui/ui_node_parser.h"
#include "game/content/ui/ui_styles.h"

#include <cctype>

namespace Content
{
namespace
{

constexpr Runtime::EnumNameTable<Engine::ImageType, 4> IMAGE_TYPE_NAMES{
    {{Engine::ImageType::Simple, "simple"},
     {Engine::ImageType::Sliced, "sliced"},
     {Engine::ImageType::Tiled, "tiled"},
     {Engine::ImageType::Filled, "filled"}}};
constexpr Runtime::EnumNameTable<Engine::FillMethod, 3> FILL_METHOD_NAMES{
    {{Engine::FillMethod::Horizontal, "horizontal"},
     {Engine::FillMethod::Vertical, "vertical"},
     {Engine::FillMethod::Radial360, "radial360"}}};
constexpr Runtime::EnumNameTable<Engine::FillOrigin, 2> FILL_ORIGIN_NAMES{
    {{Engine::FillOrigin::Start, "start"}, {Engine::FillOrigin::End, "end"}}};
constexpr Runtime::EnumNameTable<UiLayoutDef::Kind, 3> LAYOUT_KIND_NAMES{
    {{UiLayoutDef::Kind::Row, "row"},
     {UiLayoutDef::Kind::Column, "column"},
     {UiLayoutDef::Kind::Grid, "grid"}}};

/// A term of the localisation table with a text in every language.
std::string ReadTerm(const AssetValue& value, const TermTable& terms)
{
    std::string term = value.String();
    if (!terms.IsComplete(term))
    {
        value.Fail("names the term '" + term + "', which the localisation table lacks in some language");
    }
    return term;
}

/// A text shown as it stands: digits, blanks and signs only, since words come from the table.
std::string ReadLiteralText(const AssetValue& value)
{
    std::string text = value.String();
    for (const unsigned char c : text)
    {
        if (c >= 0x80 || std::isalpha(c) != 0)
        {
            value.Fail("holds words; a visible text comes from the localisation table (give a \"term\")");
        }
    }
    return text;
}

} // namespace

UiImageDef ParseImage(const AssetValue& value)
{
    CheckKeys(value, {"sprite", "art", "color", "type", "fill", "preserveAspect", "raycast", "nativeSize"});
    UiImageDef image{.source = value};
    image.sprite = Optional(value, "sprite", std::string(), &AssetValue::String);
    if (const std::optional<AssetValue> art = value.Find("art"))
    {
        if (!image.sprite.empty())
        {
            art->Fail("is an emoji picture; give it or a \"sprite\"");
        }
        image.sprite = Engine::EmojiSpriteName(art->String());
    }
    image.color = Optional(value, "color", image.color, ReadUiColor);
    image.type = Optional(value, "type", image.type,
                          [](const AssetValue& type) { return type.Enum(IMAGE_TYPE_NAMES); });
    if (const std::optional<AssetValue> fill = value.Find("fill"))
    {
        CheckKeys(*fill, {"method", "origin", "amount"});
        image.fillMethod = Optional(*fill, "method", image.fillMethod,
                                    [](const AssetValue& method) { return method.Enum(FILL_METHOD_NAMES); });
        image.fillOrigin = Optional(*fill, "origin", image.fillOrigin,
                                    [](const AssetValue& origin) { return origin.Enum(FILL_ORIGIN_NAMES); });
        image.fillAmount = Optional(*fill, "amount", image.fillAmount, &AssetValue::Float);
    }
    image.preserveAspect = Optional(value, "preserveAspect", false, &AssetValue::Bool);
    image.raycastTarget = Optional(value, "raycast", true, &AssetValue::Bool);
    image.nativeSize = Optional(value, "nativeSize", false, &AssetValue::Bool);
    return image;
}

UiLabelDef ParseLabel(const AssetValue& value, const UiParseContext& context)
{
    CheckKeys(value, {"term", "sampleTerm", "text", "style", "fontSize", "bold", "color", "alignment",
                      "outline", "outlineColor", "wrap", "shrink"});
    UiLabelDef label;
    const std::optional<AssetValue> term = value.Find("term");
    const std::optional<AssetValue> sample = value.Find("sampleTerm");
    const std::optional<AssetValue> text = value.Find("text");
    if (int{term.has_value()} + int{sample.has_value()} + int{text.has_value()} != 1)
    {
        value.Fail(
            "needs exactly one of \"term\" (kept in the current language), \"sampleTerm\" (a first text "
            "the screen replaces) and \"text\" (numbers and signs)");
    }
    if (term || sample)
    {
        label.term = ReadTerm(term ? *term : *sample, context.terms);
        label.follow = term.has_value();
    }
    else
    {
        label.text = ReadLiteralText(*text);
    }
    label.style = context.styles.LabelStyle(value);
    return label;
}

UiButtonDef ParseButton(const AssetValue& value)
{
    CheckKeys(value, {"style", "interactable", "sound", "onClick"});
    UiButtonDef button;
    button.interactable = Optional(value, "interactable", true, &AssetValue::Bool);
    if (const std::optional<AssetValue> sound = value.Find("sound"))
    {
        if (sound->IsText())
        {
            button.sound = sound->String();
        }
        else
        {
            button.clickSound = sound->Bool();
        }
    }
    button.onClick = Optional(value, "onClick", std::vector<UiCallDef>(), ParseUiCalls);
    return button;
}

UiToggleDef ParseToggle(const AssetValue& value)
{
    CheckKeys(value, {"isOn", "interactable", "check", "onValueChanged"});
    UiToggleDef toggle{.check = ReadNodePath(value["check"]), .source = value};
    toggle.isOn = Optional(value, "isOn", false, &AssetValue::Bool);
    toggle.interactable = Optional(value, "interactable", true, &AssetValue::Bool);
    toggle.onValueChanged = Optional(value, "onValueChanged", std::vector<UiCallDef>(), ParseUiCalls);
    return toggle;
}

UiSliderDef ParseSlider(const AssetValue& value)
{
    CheckKeys(value, {"min", "max", "value", "wholeNumbers", "interactable", "fill", "handle"});
    UiSliderDef slider{.source = value};
    slider.min = Optional(value, "min", slider.min, &AssetValue::Float);
    slider.max = Optional(value, "max", slider.max, &AssetValue::Float);
    if (!(slider.min < slider.max))
    {
        value.Fail("needs a \"min\" below its \"max\"");
    }
    slider.value = Optional(value, "value", slider.min, &AssetValue::Float);
    slider.wholeNumbers = Optional(value, "wholeNumbers", false, &AssetValue::Bool);
    slider.interactable = Optional(value, "interactable", false, &AssetValue::Bool);
    slider.fill = Optional(value, "fill", std::string(), ReadNodePath);
    slider.handle = Optional(value, "handle", std::string(), ReadNodePath);
    return slider;
}

UiScrollDef ParseScroll(const AssetValue& value)
{
    CheckKeys(value, {"content", "horizontal", "vertical", "sensitivity"});
    UiScrollDef scroll{.content = ReadNodePath(value["content"]), .source = value};
    scroll.horizontal = Optional(value, "horizontal", false, &AssetValue::Bool);
    scroll.vertical = Optional(value, "vertical", true, &AssetValue::Bool);
    scroll.sensitivity = Optional(value, "sensitivity", scroll.sensitivity, &AssetValue::Float);
    return scroll;
}

UiGroupDef ParseGroup(const AssetValue& value)
{
    CheckKeys(value, {"alpha", "interactable", "blocksRaycasts"});
    UiGroupDef group;
    group.alpha = Optional(value, "alpha", 1.0f, &AssetValue::Float);
    group.interactable = Optional(value, "interactable", true, &AssetValue::Bool);
    group.blocksRaycasts = Optional(value, "blocksRaycasts", true, &AssetValue::Bool);
    return group;
}

UiLayoutDef ParseLayout(const AssetValue& value)
{
    CheckKeys(value, {"kind", "spacing", "padding", "alignment", "fitContent", "cellSize", "columns"});
    UiLayoutDef layout;
    layout.kind = value["kind"].Enum(LAYOUT_KIND_NAMES);
    const bool grid = layout.kind == UiLayoutDef::Kind::Grid;
    if (const std::optional<AssetValue> spacing = value.Find("spacing"))
    {
        // A grid spaces columns and rows apart ([x, y]); a row or column has one spacing.
        if (grid)
        {
            layout.gridSpacing = spacing->Vector2();
        }
        else
        {
            layout.spacing = spacing->Float();
        }
    }
    if (const std::optional<AssetValue> padding = value.Find("padding"))
    {
        const std::vector<float> sides = padding->List(&AssetValue::Float);
        if (sides.size() != 4)
        {
            padding->Fail("must be [left, right, top, bottom]");
        }
        layout.padding = {sides[0], sides[1], sides[2], sides[3]};
    }
    layout.alignment =
        Optional(value, "alignment", layout.alignment,
                 [](const AssetValue& alignment) { return alignment.Enum(TEXT_ALIGNMENT_NAMES); });
    layout.fitContent = Optional(value, "fitContent", false, &AssetValue::Bool);
    if (!grid && (value.Find("cellSize") || value.Find("columns")))
    {
        value.Fail("gives a grid's \"cellSize\" or \"columns\" to a row or column");
    }
    layout.cellSize = Optional(value, "cellSize", layout.cellSize, &AssetValue::Vector2);
    layout.columns = Optional(value, "columns", 0, &AssetValue::Int);
    return layout;
}

} // namespace Content
