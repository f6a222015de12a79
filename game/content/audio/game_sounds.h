#pragma once

#include "engine/audio/audio.h"

#include <span>

namespace Content
{

/// The game's synthesised sounds: "click", "summon", "hit", "shot", "fall", "gold", "upgrade", "win",
/// "lose", "denied" (one-shot effects) and "menu_loop", "battle_loop" (music made to repeat).
std::span<const Engine::SynthesisedSound> GameSounds();

} // namespace Content
