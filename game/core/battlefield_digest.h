#pragma once

#include <string>

namespace Core
{

/// A fingerprint of the battlefield as it stands: every active unit (name, side, hit points, state
/// and exact position), every projectile and gold pick-up in flight (exact position), and the player's
/// gold and humans, hashed with XXH3-128 into 32 lower-case hexadecimal digits. Two runs that end in
/// the same state give the same digest.
std::string BattlefieldDigest();

} // namespace Core
