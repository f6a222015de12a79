#pragma once

#include "engine/audio/audio_clip.h"

#include <span>
#include <string_view>

namespace Engine
{

/// A sound the engine can synthesise.
struct BuiltinSound
{
    std::string_view name;
    AudioClip::Generator generate;
};

/// Every synthesised sound: "click", "summon", "hit", "shot", "fall", "gold", "upgrade", "win",
/// "lose", "denied" (one-shot effects) and "menu_loop", "battle_loop" (music made to repeat).
std::span<const BuiltinSound> BuiltinSounds();

} // namespace Engine
