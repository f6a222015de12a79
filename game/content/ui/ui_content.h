#pragma once

#include "game/content/ui/ui_defs.h"

#include <string>

namespace Content
{

class UiComponentTypes;

/// The file that lists the screens' files, in the assets folder.
inline constexpr std::string_view UI_INDEX_FILE = "ui/index.json";

/// Reads the screens of `assetsFolder`: ui/index.json with the reference resolution and the names of
/// the styles file, the layer file and the screen files (in drawing order within each slot). Every
/// file is checked before anything is built: its own members (see `ParseUiNode`), the slots screens
/// go into, the templates (names unique across the files), the components of `types` with their
/// set-up fields, and every path and handler call that widgets and fields name. The first fault
/// throws `AssetError` naming its file and field.
UiContent LoadUiContent(const std::string& assetsFolder, const UiComponentTypes& types);

} // namespace Content
