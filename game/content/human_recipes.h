#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Content
{

/// The resource folders of the human and the pick-up templates.
inline constexpr std::string_view HUMAN_FOLDER = "Prefabs/World/Human";
inline constexpr std::string_view ITEM_FOLDER = "Prefabs/Item";

/// Builds the humans and the four gold pick-ups of assets/humans.json. A human: a dynamic body
/// without gravity on the "Human" layer whose trigger circle is its pick-up collider, and its emoji
/// "Body". A gold pick-up: its emoji and `GameplayItem`, on the "Item" layer.
void BuildHumanTemplates(const nlohmann::json& humans);

/// Hands the four gold pick-ups of assets/humans.json to the `GameManager`.
void SetUpGoldPrefabs(const nlohmann::json& humans);

} // namespace Content
