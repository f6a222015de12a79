#pragma once

#include <string_view>

namespace Content
{

struct HumansDef;

/// The resource folders of the human and the pick-up templates.
inline constexpr std::string_view HUMAN_FOLDER = "Prefabs/World/Human";
inline constexpr std::string_view ITEM_FOLDER = "Prefabs/Item";

/// Builds the humans and the four gold pick-ups. A human: a dynamic body without gravity on the
/// "Human" layer whose trigger circle is its pick-up collider, and its emoji "Body". A gold pick-up:
/// its emoji and `GameplayItem`, on the "Item" layer.
void BuildHumanTemplates(const HumansDef& humans);

/// Hands the four gold pick-ups to the `GameManager`.
void SetUpGoldPrefabs(const HumansDef& humans);

} // namespace Content
