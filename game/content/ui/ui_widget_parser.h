#pragma once

#include "game/content/ui/ui_defs.h"
#include "game/content/ui/ui_parse_parts.h"

namespace Content
{

/// The widgets of a node (see `ParseUiNode`), each from its member of the node's object.
UiImageDef ParseImage(const AssetValue& value);
UiLabelDef ParseLabel(const AssetValue& value, const UiParseContext& context);
UiButtonDef ParseButton(const AssetValue& value);
UiToggleDef ParseToggle(const AssetValue& value);
UiSliderDef ParseSlider(const AssetValue& value);
UiScrollDef ParseScroll(const AssetValue& value);
UiGroupDef ParseGroup(const AssetValue& value);
UiLayoutDef ParseLayout(const AssetValue& value);

} // namespace Content
