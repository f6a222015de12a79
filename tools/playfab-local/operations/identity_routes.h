#pragma once

#include "tools/playfab-local/provider_tokens.h"
#include "tools/playfab-local/store/account_store.h"

#include <array>
#include <optional>

namespace PlayFabLocal
{

/// How one kind of identity appears in the service's logins, links, unlinks and account info, and how its
/// credential is checked.
struct IdentityRoute
{
    IdentityKind kind;
    const char* loginOperation;
    const char* linkOperation;
    const char* unlinkOperation;
    const char*
        loginField; ///< the field that names the identity in a login, or carries its provider's credential
    const char* linkField; ///< the same in a link
    const char*
        unlinkField; ///< the field that names the identity in an unlink; null: the one of the kind linked
    /// The provider whose credential stands for the identity; none for ids the game makes up itself.
    std::optional<IdentityProvider> provider;
    /// When set, the identity is the login or link field itself and this field carries the provider's proof
    /// of it (Game Center's signature).
    const char* proofField;
    const char* origination;            ///< of the accounts its logins create
    const char* claimedError;           ///< linking an identity that another account holds
    const char* notLinkedError;         ///< unlinking an identity the account does not hold
    const char* invalidCredentialError; ///< a credential the provider did not issue
    bool onePerAccount;                 ///< an account holds at most one identity of the kind
    const char* infoPart;               ///< its part of account info
    const char* infoIdField;            ///< the member of that part that holds the identity
};

/// Every kind of identity the backend serves.
extern const std::array<IdentityRoute, 8> IDENTITY_ROUTES;

/// The route of `kind`.
const IdentityRoute& RouteOf(IdentityKind kind);

} // namespace PlayFabLocal
