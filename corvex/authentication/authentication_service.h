#pragma once

#include "corvex/authentication/login_result.h"
#include "corvex/authentication/player_account_info.h"
#include "corvex/core/corvex_service.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Authentication
{

/// The framework's authentication contract: log the player in with one of seven identity kinds, link and
/// unlink further identities, and forget all credentials. Every asynchronous member completes with its value,
/// fails with an exception (`AuthenticationException` for what the backend refused, with `Unknown` and the
/// backend's message for anything it did not explain) or ends cancelled when its token fires first; a
/// cancelled call is not withdrawn from the backend.
///
/// A login replaces `LoginAccount` with the account it reached; createNewUser makes a new account for an
/// identity that no account holds (otherwise such a login fails with `AccountNotFound`). Links and unlinks
/// need a logged-in player and refresh `LoginAccount` on success; forceLink takes an identity over from
/// another account (otherwise that case fails with `LinkingIdentityAlreadyClaimed`). A failed call leaves
/// `LoginAccount` as it was.
class IAuthenticationService : public ICorvexService
{
public:
    /// The logged-in account, null when nobody is logged in. Each change replaces the whole object.
    virtual std::shared_ptr<const PlayerAccountInfo> LoginAccount() const = 0;

    /// True exactly when `LoginAccount` is there, has an identity and that identity's id is not empty.
    bool IsAuthenticated() const;

    virtual Runtime::Task<LoginResult>
    LoginWithAppleIdAsync(const std::string& identityToken, bool createNewUser,
                          Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<LoginResult>
    LoginWithCustomIdAsync(const std::string& customId, bool createNewUser,
                           Runtime::CancellationToken cancellationToken = {}) = 0;
    /// Logs in with this device's identifier; only on platforms with device ids (see `IsApiSupported`).
    virtual Runtime::Task<LoginResult>
    LoginWithDeviceIdAsync(bool createNewUser, Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<LoginResult>
    LoginWithGameCenterAsync(const std::string& playerId, const std::string& signature,
                             const std::string& publicKeyUrl, const std::string& salt, uint64_t timestamp,
                             bool createNewUser, Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<LoginResult>
    LoginWithGoogleAccountAsync(const std::string& serverAuthCode, bool createNewUser,
                                Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<LoginResult>
    LoginWithGooglePlayGameServicesAsync(const std::string& serverAuthCode, bool createNewUser,
                                         Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<LoginResult>
    LoginWithSteamAsync(const std::string& ticket, const std::string& identity, bool ticketIsServiceSpecific,
                        bool createNewUser, Runtime::CancellationToken cancellationToken = {}) = 0;

    virtual Runtime::Task<> LinkAppleIdAsync(const std::string& identityToken, bool forceLink,
                                             Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> LinkCustomIdAsync(const std::string& customId, bool forceLink,
                                              Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> LinkDeviceIdAsync(bool forceLink,
                                              Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> LinkGameCenterAsync(const std::string& playerId, const std::string& signature,
                                                const std::string& publicKeyUrl, const std::string& salt,
                                                uint64_t timestamp, bool forceLink,
                                                Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> LinkGoogleAccountAsync(const std::string& serverAuthCode, bool forceLink,
                                                   Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<>
    LinkGooglePlayGameServicesAsync(const std::string& serverAuthCode, bool forceLink,
                                    Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> LinkSteamAsync(const std::string& ticket, const std::string& identity,
                                           bool ticketIsServiceSpecific, bool forceLink,
                                           Runtime::CancellationToken cancellationToken = {}) = 0;

    virtual Runtime::Task<> UnlinkAppleIdAsync(Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> UnlinkCustomIdAsync(const std::string& customId,
                                                Runtime::CancellationToken cancellationToken = {}) = 0;
    /// An empty `deviceId` means this device.
    virtual Runtime::Task<> UnlinkDeviceIdAsync(const std::string& deviceId,
                                                Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> UnlinkGameCenterAsync(Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> UnlinkGoogleAccountAsync(Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<>
    UnlinkGooglePlayGameServicesAsync(Runtime::CancellationToken cancellationToken = {}) = 0;
    virtual Runtime::Task<> UnlinkSteamAsync(Runtime::CancellationToken cancellationToken = {}) = 0;

    /// Forgets the login: afterwards `LoginAccount` is null and `IsAuthenticated` false.
    virtual Runtime::Task<> RemoveAllCredentialsAsync(Runtime::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Dunmarrow::Corvex::Authentication
