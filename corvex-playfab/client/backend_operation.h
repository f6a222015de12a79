#pragma once

#include <concepts>
#include <string_view>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// The credential an operation travels with.
enum class AuthKind
{
    /// No credential (logins and the title's public key).
    None,
    /// The login's session ticket, in the "X-Authorization" header.
    SessionTicket,
    /// The login's entity token, in the "X-EntityToken" header.
    EntityToken,
};

/// Where an operation is sent and which credential it needs.
struct OperationInfo
{
    /// The path below the endpoint, "/Client/GetTime".
    std::string_view Url;
    AuthKind Auth = AuthKind::None;

    /// The entity data operations ("/Object/...", "/File/...") belong to `BackendDataClient`.
    constexpr bool IsEntityData() const { return Url.starts_with("/Object/") || Url.starts_with("/File/"); }
};

/// Base of the operation tags: an operation is a type naming its request and result models, with a static
/// `INFO`. Callers name the tag: `client.Call<Backend::GetTime>(request, onSuccess, onFailure)`.
template <typename TRequest, typename TResult> struct Operation
{
    using Request = TRequest;
    using Result = TResult;
};

template <typename T>
concept BackendOperation = requires
{
    typename T::Request;
    typename T::Result;
    {
        T::INFO
        } -> std::convertible_to<OperationInfo>;
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
