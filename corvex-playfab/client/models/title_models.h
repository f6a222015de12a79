#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// Asks for the title's public key, proven by the title's shared secret.
struct GetTitlePublicKeyRequest
{
    std::string TitleId;
    std::string TitleSharedSecret;

    static constexpr auto Fields()
    {
        return std::tuple{Field("TitleId", &GetTitlePublicKeyRequest::TitleId),
                          Field("TitleSharedSecret", &GetTitlePublicKeyRequest::TitleSharedSecret)};
    }
};

/// The title's public RSA key.
struct GetTitlePublicKeyResult
{
    std::optional<std::string> RSAPublicKey;

    static constexpr auto Fields()
    {
        return std::tuple{Field("RSAPublicKey", &GetTitlePublicKeyResult::RSAPublicKey)};
    }
};

/// Asks for title data: the given keys, or all when none are given.
struct GetTitleDataRequest
{
    std::optional<std::vector<std::string>> Keys;
    std::optional<std::string> OverrideLabel;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Keys", &GetTitleDataRequest::Keys),
                          Field("OverrideLabel", &GetTitleDataRequest::OverrideLabel)};
    }
};

/// Title data as stored: key to text.
struct GetTitleDataResult
{
    std::optional<JsonMap<std::string>> Data;

    static constexpr auto Fields() { return std::tuple{Field("Data", &GetTitleDataResult::Data)}; }
};

/// Asks for the publisher data under the given keys.
struct GetPublisherDataRequest
{
    std::vector<std::string> Keys;

    static constexpr auto Fields() { return std::tuple{Field("Keys", &GetPublisherDataRequest::Keys)}; }
};

/// Publisher data as stored: key to text.
struct GetPublisherDataResult
{
    std::optional<JsonMap<std::string>> Data;

    static constexpr auto Fields() { return std::tuple{Field("Data", &GetPublisherDataResult::Data)}; }
};

/// One item of title news; its time is UTC.
struct TitleNewsItem
{
    std::optional<std::string> Body;
    std::optional<std::string> NewsId;
    Runtime::DateTimeOffset Timestamp;
    std::optional<std::string> Title;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Body", &TitleNewsItem::Body), Field("NewsId", &TitleNewsItem::NewsId),
                          Field("Timestamp", &TitleNewsItem::Timestamp),
                          Field("Title", &TitleNewsItem::Title)};
    }
};

/// Asks for title news, at most `Count` items when given.
struct GetTitleNewsRequest
{
    std::optional<int32_t> Count;

    static constexpr auto Fields() { return std::tuple{Field("Count", &GetTitleNewsRequest::Count)}; }
};

/// The title's news, newest first.
struct GetTitleNewsResult
{
    std::optional<std::vector<TitleNewsItem>> News;

    static constexpr auto Fields() { return std::tuple{Field("News", &GetTitleNewsResult::News)}; }
};

/// Asks for the backend's clock.
struct GetTimeRequest : EmptyModel
{
};

/// The backend's current time, in UTC.
struct GetTimeResult
{
    Runtime::DateTimeOffset Time;

    static constexpr auto Fields() { return std::tuple{Field("Time", &GetTimeResult::Time)}; }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
