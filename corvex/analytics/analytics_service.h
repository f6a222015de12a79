#pragma once

#include "corvex/core/corvex_service.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Analytics
{

/// Whom an analytics event is about.
enum class AnalyticEventScope : int32_t
{
    Player = 0,
    Title = 1,
};

/// The free-form body of an analytics event: names to JSON values.
using AnalyticEventData = std::map<std::string, nlohmann::json>;

/// Posts custom analytics events.
class IAnalyticsService : public ICorvexService
{
public:
    /// Posts `eventName` with `eventData` (absent for none) about the player or the title, and returns at
    /// once. Never throws: what cannot be posted, and what the backend refuses, ends in a log line.
    virtual void PostEvent(const std::string& eventName, const std::optional<AnalyticEventData>& eventData,
                           AnalyticEventScope scope) = 0;
};

} // namespace Dunmarrow::Corvex::Analytics
