#pragma once

#include "corvex-playfab/client/models/account_models.h"
#include "corvex/authentication/player_account_info.h"
#include "corvex/authentication/player_identity_records.h"

#include <optional>

namespace Dunmarrow::Corvex::PlayFab
{

/// How the backend's account info becomes the framework's account model.
class PlayFabAccountConversion
{
public:
    PlayFabAccountConversion() = delete;

    /// The account of `info`: identity, creation time as the backend gave it, title facts in local time, and
    /// one record per identity part the answer holds. Throws `Runtime::FormatException` when the info lacks
    /// the player's id or the title facts, without which no account can be named.
    static Authentication::PlayerAccountInfo ToPlayerAccountInfo(const Backend::UserAccountInfo& info);

    /// Google, IOS, Android, GameCenter, CustomId, Apple and GooglePlayGames map to their kinds; every other
    /// value, and none, to `Unknown`.
    static Authentication::PlayerOrigination
    ToPlayerOrigination(std::optional<Backend::UserOrigination> origination);

    /// A key or Steam activation counts as owned, a revocation as revoked, none or a pending one as not
    /// owned; no status at all as unknown.
    static Authentication::SteamTitleOwnership
    ToSteamTitleOwnership(std::optional<Backend::TitleActivationStatus> status);
};

} // namespace Dunmarrow::Corvex::PlayFab
