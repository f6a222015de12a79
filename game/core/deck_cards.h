#pragma once

#include "engine/core/ref.h"

#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Gameplay
{
class MinionCard;
}

namespace Core
{

/// Rebuilds the cards of `GameManager.deckList` under `deckNode`: its children are destroyed at once,
/// then one copy of `GameManager.minionCardPrefab` per deck entry, in deck order, set to its minion,
/// initialised and redrawn. The deck's costliest minion (the later one on equal costs) becomes
/// `GameManager.biggestMinionPrefab`, the one a technology summons each round; an empty deck leaves it
/// cleared. Returns the cards made.
std::vector<Engine::Ref<Gameplay::MinionCard>> MakeDeckCards(Engine::SceneObject& deckNode);

} // namespace Core
