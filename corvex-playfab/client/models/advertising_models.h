#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// What happened to an advert in a placement.
enum class AdActivity
{
    Opened,
    Closed,
    Start,
    End,
};

template <> struct EnumNames<AdActivity>
{
    static constexpr std::string_view TYPE_NAME = "AdActivity";
    static constexpr std::array<std::string_view, 4> NAMES{"Opened", "Closed", "Start", "End"};
};

/// Picks a thing by its id or its name.
struct NameIdentifier
{
    std::optional<std::string> Id;
    std::optional<std::string> Name;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Id", &NameIdentifier::Id), Field("Name", &NameIdentifier::Name)};
    }
};

/// One ad placement of an advertising app, with its reward.
struct AdPlacementDetails
{
    std::optional<std::string> PlacementId;
    std::optional<std::string> PlacementName;
    std::optional<int32_t> PlacementViewsRemaining;
    std::optional<double> PlacementViewsResetMinutes;
    std::optional<std::string> RewardAssetUrl;
    std::optional<std::string> RewardDescription;
    std::optional<std::string> RewardId;
    std::optional<std::string> RewardName;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("PlacementId", &AdPlacementDetails::PlacementId),
            Field("PlacementName", &AdPlacementDetails::PlacementName),
            Field("PlacementViewsRemaining", &AdPlacementDetails::PlacementViewsRemaining),
            Field("PlacementViewsResetMinutes", &AdPlacementDetails::PlacementViewsResetMinutes),
            Field("RewardAssetUrl", &AdPlacementDetails::RewardAssetUrl),
            Field("RewardDescription", &AdPlacementDetails::RewardDescription),
            Field("RewardId", &AdPlacementDetails::RewardId),
            Field("RewardName", &AdPlacementDetails::RewardName)};
    }
};

/// Asks for the placements of an advertising app, optionally only those matching `Identifier`.
struct GetAdPlacementsRequest
{
    std::string AppId;
    std::optional<NameIdentifier> Identifier;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AppId", &GetAdPlacementsRequest::AppId),
                          Field("Identifier", &GetAdPlacementsRequest::Identifier)};
    }
};

/// The placements of an advertising app.
struct GetAdPlacementsResult
{
    std::optional<std::vector<AdPlacementDetails>> AdPlacements;

    static constexpr auto Fields()
    {
        return std::tuple{Field("AdPlacements", &GetAdPlacementsResult::AdPlacements)};
    }
};

/// Reports one step of an advert in a placement.
struct ReportAdActivityRequest
{
    AdActivity Activity = {};
    std::string PlacementId;
    std::string RewardId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Activity", &ReportAdActivityRequest::Activity),
                          Field("PlacementId", &ReportAdActivityRequest::PlacementId),
                          Field("RewardId", &ReportAdActivityRequest::RewardId)};
    }
};

/// The empty answer of ReportAdActivity.
struct ReportAdActivityResult : EmptyModel
{
};

/// Reports that an advert in a placement has earned its reward.
struct RewardAdActivityRequest
{
    std::string PlacementId;
    std::string RewardId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("PlacementId", &RewardAdActivityRequest::PlacementId),
                          Field("RewardId", &RewardAdActivityRequest::RewardId)};
    }
};

/// The placement after a rewarded advert (the granted rewards are not read).
struct RewardAdActivityResult
{
    std::optional<std::string> AdActivityEventId;
    std::optional<std::vector<std::string>> DebugResults;
    std::optional<std::string> PlacementId;
    std::optional<std::string> PlacementName;
    std::optional<int32_t> PlacementViewsRemaining;
    std::optional<double> PlacementViewsResetMinutes;

    static constexpr auto Fields()
    {
        return std::tuple{
            Field("AdActivityEventId", &RewardAdActivityResult::AdActivityEventId),
            Field("DebugResults", &RewardAdActivityResult::DebugResults),
            Field("PlacementId", &RewardAdActivityResult::PlacementId),
            Field("PlacementName", &RewardAdActivityResult::PlacementName),
            Field("PlacementViewsRemaining", &RewardAdActivityResult::PlacementViewsRemaining),
            Field("PlacementViewsResetMinutes", &RewardAdActivityResult::PlacementViewsResetMinutes)};
    }
};

/// A custom event about the logged-in player.
struct WriteClientPlayerEventRequest
{
    std::optional<JsonMap<Json>> Body;
    std::string EventName;
    std::optional<Runtime::DateTimeOffset> Timestamp;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Body", &WriteClientPlayerEventRequest::Body),
                          Field("EventName", &WriteClientPlayerEventRequest::EventName),
                          Field("Timestamp", &WriteClientPlayerEventRequest::Timestamp)};
    }
};

/// A custom event about the title.
struct WriteTitleEventRequest
{
    std::optional<JsonMap<Json>> Body;
    std::string EventName;
    std::optional<Runtime::DateTimeOffset> Timestamp;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Body", &WriteTitleEventRequest::Body),
                          Field("EventName", &WriteTitleEventRequest::EventName),
                          Field("Timestamp", &WriteTitleEventRequest::Timestamp)};
    }
};

/// The id the backend gave a written event.
struct WriteEventResponse
{
    std::optional<std::string> EventId;

    static constexpr auto Fields() { return std::tuple{Field("EventId", &WriteEventResponse::EventId)}; }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
