#pragma once

#include "tools/playfab-local/time_format.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// A player or title event as the backend kept it (WritePlayerEvent, WriteTitleEvent).
struct RecordedEvent
{
    std::string eventId;
    std::string scope;     ///< "Player" or "Title"
    std::string playFabId; ///< the player who sent it
    std::string eventName;
    nlohmann::json body;       ///< the request's Body, null when it had none
    nlohmann::json customTags; ///< the request's CustomTags, null when it had none
    TimePoint timestamp;       ///< the request's Timestamp, or when it arrived
};

/// One reported step of a rewarded video (ReportAdActivity, RewardAdActivity).
struct RecordedAdActivity
{
    std::string playFabId;
    std::string placementId;
    std::string rewardId;
    std::string activity; ///< "Opened", "Closed", "Start", "End", or "Reward" for RewardAdActivity
    TimePoint time;
};

} // namespace PlayFabLocal
