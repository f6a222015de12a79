#pragma once

#include "game/content/asset_reader.h"
#include "game/content/ui/ui_defs.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Content
{

class UiStyles;
struct TermTable;

/// The names of text and child alignments: "UpperLeft" ... "LowerRight".
inline constexpr auto TEXT_ALIGNMENT_NAMES = Runtime::IndexedEnumNames<Engine::TextAlignment, 9>(
    {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
     "LowerCenter", "LowerRight"});

/// What reading a screen's nodes needs besides the file itself.
struct UiParseContext
{
    const UiStyles& styles;
    const TermTable& terms;
};

/// Fails for a member of the object `value` that is not one of `known` (a misspelt key would
/// otherwise be ignored without a word).
void CheckKeys(const AssetValue& value, std::initializer_list<std::string_view> known);

/// The member `key` read by `read` (a member such as `&AssetValue::Float`, or a function of the value),
/// or `fallback` when it is absent.
template <typename T, typename Read>
T Optional(const AssetValue& value, std::string_view key, T fallback, Read read)
{
    const std::optional<AssetValue> member = value.Find(key);
    return member ? static_cast<T>(std::invoke(read, *member)) : fallback;
}

/// A colour: the name of a palette colour, or [r, g, b] / [r, g, b, a] from 0 to 1.
UiColor ReadUiColor(const AssetValue& value);

/// A path of a file in the assets folder ("ui/screens/stage.json"): relative, without "..".
std::string ReadAssetPath(const AssetValue& value);

/// A node path from a node: names separated by "/", "." for the node itself, ".." for its parent.
std::string ReadNodePath(const AssetValue& value);

} // namespace Content
