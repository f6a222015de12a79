#pragma once

#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{

/// Why the battlefield stands still.
enum class PauseReason : uint8_t
{
    /// The round banner, from the round's start until the banner closes.
    RoundBanner = 0,
    /// The unit info panel while it is open.
    UnitInfo = 1,
    /// The pause menu while it is open.
    Menu = 2,
    /// A tutorial step that waits for the player (the destroy-target hint, the summon hint).
    Tutorial = 3,
};

/// The one place that decides the engine's time scale: the field stands still (0) while any pause
/// holds it and moves (1) once the last one lets go, whatever order the banner, the info panel, the
/// menu and the tutorial open and close in. Holding or releasing a reason twice is the same as once.
/// Without the keeper in the scene each call sets the time scale directly (the last writer wins).
class FieldPause : public Engine::ComponentBase<FieldPause, Singleton<FieldPause>>
{
public:
    /// `reason` now holds the field still.
    static void Hold(PauseReason reason);
    /// `reason` lets go; the field moves again when no other reason holds it.
    static void Release(PauseReason reason);
    /// Whether `reason` holds the field.
    static bool IsHeld(PauseReason reason);
    /// Whether anything holds the field.
    static bool AnyHeld();

private:
    static uint32_t Bit(PauseReason reason) { return 1u << static_cast<uint32_t>(reason); }
    void Apply() const;

    uint32_t _held = 0;
};

} // namespace Core
