#pragma once

#include "game/content/asset_reader.h"
#include "game/content/ui/ui_defs.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Content
{

/// The named looks of assets/ui/styles.json: text styles ("textStyles": font size, weight, colour,
/// alignment, outline, wrapping, shrinking) and button styles ("buttonStyles": the image a button
/// gets). A label or button names one and may override its members.
class UiStyles
{
public:
    /// Reads the styles file; its own faults throw `AssetError`.
    explicit UiStyles(const AssetValue& document);

    /// The look of a label: the text style it names in "style" (the "default" style when it names
    /// none) with the members the label gives itself laid over it; fails for an unknown style.
    UiTextStyleDef LabelStyle(const AssetValue& label) const;
    /// The button style `value` names in "style", if it names one.
    std::optional<AssetValue> ButtonStyleOf(const AssetValue& button) const;

    /// The text style members of `value`: "fontSize", "bold", "color", "alignment", "outline",
    /// "outlineColor", "wrap", "shrink"; absent ones keep the defaults of `Engine::TextStyle`.
    static UiTextStyleDef ReadTextStyle(const AssetValue& value);

private:
    std::map<std::string, AssetValue, std::less<>> _text;
    std::map<std::string, AssetValue, std::less<>> _buttons;
};

} // namespace Content
