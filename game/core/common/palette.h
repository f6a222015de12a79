#pragma once

#include "engine/core/color.h"

namespace Core
{

/// The game's named colours, one place for every colour a designer tunes. The game reads them from
/// its assets at start (see `Content::LoadPalette`); until then every colour is white.
struct Palette
{
    /// Screens and the art showcase.
    Engine::Color navy;
    Engine::Color panel;
    Engine::Color panelDark;
    Engine::Color panelShadow;
    Engine::Color backdrop;
    Engine::Color gold;
    Engine::Color goldShade;
    Engine::Color green;
    Engine::Color mint;
    Engine::Color blue;
    Engine::Color violet;
    Engine::Color red;
    Engine::Color grey;
    Engine::Color muted;
    /// The four text colours every screen shares: normal text, an affordable price or selected tab, an
    /// unaffordable price or spent budget or full prison, and the human count while the prison has room.
    Engine::Color screenWhite;
    Engine::Color screenHighlight;
    Engine::Color screenRed;
    Engine::Color screenMagenta;
    /// The simulated rewarded video; its buttons and accents take the screens' colours.
    Engine::Color adCover;
    Engine::Color adPanel;
    Engine::Color adScreen;
    Engine::Color adGlow;
    Engine::Color adCountdownOutline;
    /// A minion card's cost: more than the player has, lowered by a discount, or as it stands.
    Engine::Color costUnaffordable;
    Engine::Color costDiscounted;
    Engine::Color costFullPrice;
    /// Tint of a unit that is not yet (or no longer) taking part: a waiting minion, a sleeping tower.
    Engine::Color dormant;
    /// A unit flashes to this colour when it is hit.
    Engine::Color hitFlash;
    /// Damage numbers of hits that the player's side dealt, and of the others.
    Engine::Color damageByPlayer;
    Engine::Color damageToPlayer;
    /// An area attack's ring fades from the first colour to the second.
    Engine::Color aoeRingStart;
    Engine::Color aoeRingEnd;
    /// A tower's health bar, and the bar while a ruin is being rebuilt.
    Engine::Color towerHealth;
    Engine::Color towerRebuild;

    /// The palette in use.
    static const Palette& Current();
    /// Makes `palette` the one in use.
    static void Install(const Palette& palette);
};

} // namespace Core
