#pragma once

#include <string_view>

namespace Content
{

class UiComponentTypes;
struct UiContent;
struct UiNodeDef;

/// The screen template that every technology's card is built from.
inline constexpr std::string_view TECH_CARD_TEMPLATE = "TechCard";

/// The definition of the technology card among the screens' templates; a set of screens without one
/// throws `AssetError` (before anything is built).
const UiNodeDef& FindTechCard(const UiContent& content);

/// Makes every technology template (see `Core::RogueManager::TECH_FOLDER`) its own card: `card` built
/// onto the technology's root, which keeps its name, with its components, and the technology's
/// `techBtnConfig` pointing at the card's `TechBtnConfig`. The technologies must be built first.
void BuildTechCards(const UiNodeDef& card, const UiComponentTypes& types);

} // namespace Content
