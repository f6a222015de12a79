#pragma once

#include "tools/playfab-local/recorded_activity.h"
#include "tools/playfab-local/sqlite_database.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal
{

/// Views of one placement by one player within the current period.
struct AdViewCount
{
    int views = 0;
    TimePoint periodStart;
};

/// What players did: events, ad activity and views, and the receipts already redeemed.
class ActivityStore
{
public:
    explicit ActivityStore(SqliteDatabase& database);

    void AddEvent(const RecordedEvent& event);
    /// Every kept event, oldest first.
    std::vector<RecordedEvent> Events();

    void AddAdActivity(const RecordedAdActivity& activity);
    /// Every reported ad step, oldest first.
    std::vector<RecordedAdActivity> AdActivities();

    /// The player's views of the placement in the period that holds `now`; a period that has
    /// lapsed starts again at `now` with no views.
    AdViewCount AdViews(std::string_view playFabId, std::string_view placementId, TimePoint now,
                        std::chrono::milliseconds period);
    void AddAdView(std::string_view playFabId, std::string_view placementId, TimePoint now,
                   std::chrono::milliseconds period);

    bool IsReceiptUsed(std::string_view storefront, std::string_view transactionId);
    void RecordReceipt(std::string_view storefront, std::string_view transactionId,
                       std::string_view playFabId, std::string_view itemId, TimePoint now);

private:
    SqliteDatabase& _database;
};

} // namespace PlayFabLocal
