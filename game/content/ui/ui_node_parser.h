#pragma once

#include "game/content/ui/ui_defs.h"
#include "game/content/ui/ui_parse_parts.h"

namespace Content
{

/// Reads a node and its subtree. Each member is checked as it is read: known keys only, values of
/// their kind, names without "/" and "#" and unique among siblings, texts from complete terms of the
/// localisation table (a literal text may hold no words), known styles and palette colours. Component
/// fields and the paths that widgets and fields name are checked later against the whole tree (see
/// `CheckUiContent`).
UiNodeDef ParseUiNode(const AssetValue& value, const UiParseContext& context);

/// One handler call or a list of them: "Type.Handler", or {"call": "Type.Handler", "argument": 3,
/// "target": "path"}.
std::vector<UiCallDef> ParseUiCalls(const AssetValue& value);

} // namespace Content
