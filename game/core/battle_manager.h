#pragma once

#include "game/core/singleton.h"

#include <cstdint>

namespace Engine
{
class AudioClip;
}

namespace Core
{

/// Runs a battle: its rounds, the summoning budget of each round, and its outcome.
class BattleManager : public Engine::ComponentBase<BattleManager, Singleton<BattleManager>>
{
public:
    /// A run is in progress and can be continued from the stage screen; saved.
    bool hasBattleData = false;
    /// The current battle is decided; every hit is ignored from then on.
    bool isBattleFinished = false;
    /// Budget of the current round.
    int32_t maxCost = 0;
    /// Budget spent in the current round.
    int32_t usedCost = 0;
    /// Music of battles and of the menus.
    const Engine::AudioClip* battleBgm = nullptr;
    const Engine::AudioClip* menuBgm = nullptr;

    /// Adds `count` to the spent budget and redraws the budget bar and every card; 0 only redraws.
    void ChangeCost(int32_t count);

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }
};

} // namespace Core
