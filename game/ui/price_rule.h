#pragma once

#include "engine/core/color.h"

#include <cstdint>

namespace Engine
{
class Button;
class Label;
} // namespace Engine

namespace UI
{

/// Whether the player's gold (`GameManager.currencyGold`) covers `price`.
bool CanAfford(int32_t price);

/// The colour of a gold price: highlight yellow when the player can pay it, red otherwise.
Engine::Color PriceColor(int32_t price);

/// Shows `price` in decimal on `text` in its price colour and makes `button` (which pays it)
/// interactable exactly when the gold covers it. Either may be null.
void ShowPrice(int32_t price, Engine::Label* text, Engine::Button* button);

} // namespace UI
