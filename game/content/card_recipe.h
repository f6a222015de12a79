#pragma once

#include <string_view>

namespace Engine
{
class SceneObject;
}

namespace Content
{

struct MinionCardDef;

/// The resource path of the minion card template.
inline constexpr std::string_view MINION_CARD_PATH = "Prefabs/UI/MinionCard";

/// Builds the minion card of the battle deck under `MINION_CARD_PATH`: a pressable panel (`cardBtn`,
/// on the card's own object) with the minion's picture, its cost and the hidden repeat counter; a tap
/// on it is a use of the card.
Engine::SceneObject& BuildMinionCardTemplate(const MinionCardDef& def);

} // namespace Content
