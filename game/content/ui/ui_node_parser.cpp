#include "game/content/ui/ui_node_parser.h"

#include "game/content/ui/ui_animation_parser.h"
#include "game/content/ui/ui_styles.h"
#include "game/content/ui/ui_widget_parser.h"

#include <set>

namespace Content
{
namespace
{

void CheckAnchor(const AssetValue& value, Engine::Vector2 point)
{
    if (point.x < 0.0f || point.x > 1.0f || point.y < 0.0f || point.y > 1.0f)
    {
        value.Fail("must lie within [0, 0] and [1, 1]");
    }
}

/// {"fill": inset} stretches over the parent; otherwise "anchor" (both anchors, and the pivot unless
/// it is given) or "anchorMin" and "anchorMax", "pivot", "position", "size" (on a stretched axis,
/// what is added to the parent's span) and "scale" (above 0).
UiRectDef ParseRect(const AssetValue& value)
{
    CheckKeys(value, {"fill", "anchor", "anchorMin", "anchorMax", "pivot", "position", "size", "scale"});
    UiRectDef rect;
    if (const std::optional<AssetValue> fill = value.Find("fill"))
    {
        if (value.Keys().size() != 1)
        {
            fill->Fail("stretches the node over its parent and stands alone");
        }
        const float inset = fill->Float();
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset}};
    }
    if (const std::optional<AssetValue> anchor = value.Find("anchor"))
    {
        if (value.Find("anchorMin") || value.Find("anchorMax"))
        {
            anchor->Fail("stands for both anchors; give it or \"anchorMin\" and \"anchorMax\"");
        }
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor->Vector2();
        CheckAnchor(*anchor, rect.anchorMin);
    }
    for (const auto& [key, point] :
         {std::pair{"anchorMin", &rect.anchorMin}, {"anchorMax", &rect.anchorMax}, {"pivot", &rect.pivot}})
    {
        if (const std::optional<AssetValue> given = value.Find(key))
        {
            *point = given->Vector2();
            if (point != &rect.pivot)
            {
                CheckAnchor(*given, *point);
            }
        }
    }
    if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y)
    {
        value.Fail("has an anchorMin beyond its anchorMax");
    }
    rect.position = Optional(value, "position", rect.position, &AssetValue::Vector2);
    rect.size = Optional(value, "size", rect.size, &AssetValue::Vector2);
    if (const std::optional<AssetValue> scale = value.Find("scale"))
    {
        rect.scale = scale->Float();
        if (!(rect.scale > 0.0f))
        {
            scale->Fail("must be above 0");
        }
    }
    return rect;
}

std::string ParseNodeName(const AssetValue& node)
{
    const AssetValue value = node["name"];
    std::string name = value.String();
    if (name.empty() || name.find_first_of("/#") != std::string::npos)
    {
        value.Fail("must be a name without \"/\" and \"#\"");
    }
    return name;
}

UiCallDef ParseCall(const AssetValue& value)
{
    const bool compact = value.IsText();
    if (!compact)
    {
        CheckKeys(value, {"call", "argument", "target"});
    }
    const AssetValue call = compact ? value : value["call"];
    const std::string text = call.String();
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    {
        call.Fail("must name a component's handler as \"Type.Handler\"");
    }
    UiCallDef def{text.substr(0, dot), text.substr(dot + 1), {}, std::nullopt, std::nullopt, value};
    if (compact)
    {
        return def;
    }
    def.target = Optional(value, "target", std::string(), ReadNodePath);
    if (const std::optional<AssetValue> argument = value.Find("argument"))
    {
        if (argument->IsText())
        {
            def.textArgument = argument->String();
        }
        else
        {
            def.intArgument = argument->Int();
        }
    }
    return def;
}

UiComponentDef ParseComponent(const AssetValue& value)
{
    CheckKeys(value, {"type", "enabled", "fields"});
    UiComponentDef def{
        value["type"].String(), Optional(value, "enabled", true, &AssetValue::Bool), {}, value};
    if (const std::optional<AssetValue> fields = value.Find("fields"))
    {
        for (const std::string& name : fields->Keys())
        {
            def.fields.emplace_back(name, (*fields)[name]);
        }
    }
    return def;
}

} // namespace

std::vector<UiCallDef> ParseUiCalls(const AssetValue& value)
{
    std::vector<UiCallDef> calls;
    if (!value.IsList())
    {
        calls.push_back(ParseCall(value));
        return calls;
    }
    for (const AssetValue& item : value.Items())
    {
        calls.push_back(ParseCall(item));
    }
    return calls;
}

UiNodeDef ParseUiNode(const AssetValue& value, const UiParseContext& context)
{
    CheckKeys(value,
              {"name", "rect", "active", "slot", "image", "label", "button", "toggle", "slider", "scroll",
               "mask", "group", "layout", "ignoreLayout", "animator", "components", "children"});
    UiNodeDef node{.name = ParseNodeName(value), .source = value};
    node.rect = Optional(value, "rect", node.rect, ParseRect);
    node.active = Optional(value, "active", true, &AssetValue::Bool);
    node.slot = Optional(value, "slot", std::string(), &AssetValue::String);
    node.mask = Optional(value, "mask", false, &AssetValue::Bool);
    node.ignoreLayout = Optional(value, "ignoreLayout", false, &AssetValue::Bool);
    node.image = Optional(value, "image", node.image, ParseImage);
    node.label = Optional(value, "label", node.label,
                          [&](const AssetValue& label) { return ParseLabel(label, context); });
    node.button = Optional(value, "button", node.button, ParseButton);
    // A button without an image of its own takes the one of its style.
    if (node.button && !node.image)
    {
        if (const std::optional<AssetValue> style = context.styles.ButtonStyleOf(value["button"]))
        {
            node.image = ParseImage(*style);
        }
    }
    node.toggle = Optional(value, "toggle", node.toggle, ParseToggle);
    node.slider = Optional(value, "slider", node.slider, ParseSlider);
    node.scroll = Optional(value, "scroll", node.scroll, ParseScroll);
    node.group = Optional(value, "group", node.group, ParseGroup);
    node.layout = Optional(value, "layout", node.layout, ParseLayout);
    node.animator = Optional(value, "animator", node.animator, ParseAnimator);
    if (const std::optional<AssetValue> components = value.Find("components"))
    {
        for (const AssetValue& component : components->Items())
        {
            node.components.push_back(ParseComponent(component));
        }
    }
    if (const std::optional<AssetValue> children = value.Find("children"))
    {
        std::set<std::string> names;
        for (const AssetValue& child : children->Items())
        {
            node.children.push_back(ParseUiNode(child, context));
            if (!names.insert(node.children.back().name).second)
            {
                child["name"].Fail("is the name of an earlier sibling; siblings need names of their own");
            }
        }
    }
    return node;
}

} // namespace Content
