#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
}

namespace ProjectTarn
{

/// How strong the player's account is for a balance battle: its permanent upgrades.
enum class AccountStrength
{
    /// No upgrade bought.
    Fresh,
    /// Every kind at the highest level the worlds before this one allowed.
    Reached,
    /// Every kind at the highest level a player can hold while playing this world.
    Capped,
};

/// The three strengths, in table order, and their names.
inline constexpr AccountStrength ACCOUNT_STRENGTHS[] = {AccountStrength::Fresh, AccountStrength::Reached,
                                                        AccountStrength::Capped};
const char* StrengthName(AccountStrength strength);

/// How the balance report plays (assets/balance.json): the deck a player builds from the minions they
/// own (the first `deckPreference` names owned), the technology they pick from an offer (the first of
/// `techPreference`; those not listed after, in offer order), the size of an offer, and the most
/// frames a battle may take; and the targets the summary checks.
struct BalancePolicy
{
    std::vector<std::string> deckPreference;
    std::vector<std::string> techPreference;
    int32_t offerSize = 0;
    int64_t frameLimit = 0;
    int32_t finalLevels = 0;
    double firstWorldFreshAtLeast = 0.0;
    double finalFreshAtMost = 0.0;
    double finalCappedAtLeast = 0.0;
};

/// Reads assets/balance.json from `assetsFolder`; a fault throws `Content::AssetError`.
BalancePolicy LoadBalancePolicy(const std::string& assetsFolder);

/// Sets the started game up as the account of `strength` would stand at the start of the battle of
/// `level` (from 0) in a run through its world: the save point at the world's start, the upgrade
/// levels of the strength, every minion that the levels before unlock, the deck the policy builds,
/// and one technology picked by the policy after each earlier level of the world. Draws from the
/// game's random source.
void PrepareAccount(int32_t level, AccountStrength strength, const BalancePolicy& policy);

/// The upgrade level of every kind for `strength` in the world of `level`.
int32_t UpgradeLevelFor(int32_t level, AccountStrength strength);

/// The technology the policy picks from `offer`; null for an empty offer.
Engine::SceneObject* PickTech(const std::vector<Engine::SceneObject*>& offer, const BalancePolicy& policy);

} // namespace ProjectTarn
