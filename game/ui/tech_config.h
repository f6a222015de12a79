#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine
{
class Sprite;
}

namespace UI
{

class TechBtnConfig;

/// A set-up amount of a technology, by name: where the content builder writes it and the catalogue
/// reads it.
struct TechAmount
{
    std::string_view name;
    std::variant<float*, int32_t*> value;
};

/// The base of every technology component. A technology is a template under
/// "Prefabs/UI/Tech/TechList" named like the technology; its component adds the technology's effect
/// to the run's modifiers when `RogueManager` rebuilds them. The template is also the technology's
/// card on the win panel: a copy of it named like the technology is what the player taps.
class TechConfig : public Engine::Component
{
public:
    /// The card's visible parts; empty while the template has no card.
    Engine::Ref<TechBtnConfig> techBtnConfig;
    /// A legendary technology: offered at most once per run, with its own draw weight (set-up).
    bool isLegend = false;
    /// The technology's picture; null when the art is not loaded.
    const Engine::Sprite* techIcon = nullptr;

    /// Shows this technology on its card: the legendary marker exactly when legendary, the picture,
    /// the name and description of the terms "TechName" and "TechDesc" followed by the card's name
    /// (without "(Clone)"), and a tap that picks it (`OnTechClicked`), once however often it is called.
    void RefreshTech();
    /// The player picks this technology: the run takes it (by the card's name), the pending offer is
    /// cleared, the win panel closes and the game saves.
    void OnTechClicked();

    /// Adds this technology's effect to `RogueManager`'s modifiers. The base adds nothing.
    virtual void EnableTech() {}
    /// The name of the technology's kind ("TechMinionDamage").
    virtual std::string_view Kind() const = 0;
    /// The kind's set-up amounts, in their order.
    virtual std::vector<TechAmount> Amounts() = 0;
};

} // namespace UI
