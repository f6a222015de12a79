#include "tools/playfab-local/store/activity_store.h"

namespace PlayFabLocal
{
namespace
{

std::string JsonText(const nlohmann::json& value)
{
    return value.is_null() ? std::string{} : value.dump();
}

nlohmann::json ParseJsonText(const std::string& text)
{
    return text.empty() ? nlohmann::json{} : nlohmann::json::parse(text);
}

} // namespace

ActivityStore::ActivityStore(SqliteDatabase& database) : _database(database)
{
    _database.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS events (
            sequence INTEGER PRIMARY KEY AUTOINCREMENT,
            event_id TEXT NOT NULL UNIQUE,
            scope TEXT NOT NULL,
            playfab_id TEXT NOT NULL,
            name TEXT NOT NULL,
            body TEXT NOT NULL,
            custom_tags TEXT NOT NULL,
            timestamp INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS ad_activity (
            sequence INTEGER PRIMARY KEY AUTOINCREMENT,
            playfab_id TEXT NOT NULL,
            placement_id TEXT NOT NULL,
            reward_id TEXT NOT NULL,
            activity TEXT NOT NULL,
            time INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS ad_views (
            playfab_id TEXT NOT NULL,
            placement_id TEXT NOT NULL,
            period_start INTEGER NOT NULL,
            views INTEGER NOT NULL,
            PRIMARY KEY (playfab_id, placement_id));
        CREATE TABLE IF NOT EXISTS receipts (
            storefront TEXT NOT NULL,
            transaction_id TEXT NOT NULL,
            playfab_id TEXT NOT NULL,
            item_id TEXT NOT NULL,
            time INTEGER NOT NULL,
            PRIMARY KEY (storefront, transaction_id));
    )sql");
}

void ActivityStore::AddEvent(const RecordedEvent& event)
{
    _database
        .Prepare("INSERT INTO events (event_id, scope, playfab_id, name, body, custom_tags, timestamp) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 event.eventId, event.scope, event.playFabId, event.eventName, JsonText(event.body),
                 JsonText(event.customTags), ToUnixMilliseconds(event.timestamp))
        .Run();
}

std::vector<RecordedEvent> ActivityStore::Events()
{
    auto row = _database.Prepare("SELECT event_id, scope, playfab_id, name, body, custom_tags, timestamp "
                                 "FROM events ORDER BY sequence");
    std::vector<RecordedEvent> events;
    while (row.Step())
    {
        events.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3), ParseJsonText(row.Text(4)),
                          ParseJsonText(row.Text(5)), FromUnixMilliseconds(row.Integer(6))});
    }
    return events;
}

void ActivityStore::AddAdActivity(const RecordedAdActivity& activity)
{
    _database
        .Prepare("INSERT INTO ad_activity (playfab_id, placement_id, reward_id, activity, time) VALUES (?, "
                 "?, ?, ?, ?)",
                 activity.playFabId, activity.placementId, activity.rewardId, activity.activity,
                 ToUnixMilliseconds(activity.time))
        .Run();
}

std::vector<RecordedAdActivity> ActivityStore::AdActivities()
{
    auto row = _database.Prepare(
        "SELECT playfab_id, placement_id, reward_id, activity, time FROM ad_activity ORDER BY sequence");
    std::vector<RecordedAdActivity> activities;
    while (row.Step())
    {
        activities.push_back(
            {row.Text(0), row.Text(1), row.Text(2), row.Text(3), FromUnixMilliseconds(row.Integer(4))});
    }
    return activities;
}

AdViewCount ActivityStore::AdViews(std::string_view playFabId, std::string_view placementId, TimePoint now,
                                   std::chrono::milliseconds period)
{
    auto row = _database.Prepare(
        "SELECT period_start, views FROM ad_views WHERE playfab_id = ? AND placement_id = ?", playFabId,
        placementId);
    if (!row.Step())
    {
        return {0, now};
    }
    const TimePoint start = FromUnixMilliseconds(row.Integer(0));
    if (now >= start + period)
    {
        return {0, now};
    }
    return {static_cast<int>(row.Integer(1)), start};
}

void ActivityStore::AddAdView(std::string_view playFabId, std::string_view placementId, TimePoint now,
                              std::chrono::milliseconds period)
{
    const AdViewCount current = AdViews(playFabId, placementId, now, period);
    _database
        .Prepare("INSERT OR REPLACE INTO ad_views (playfab_id, placement_id, period_start, views) VALUES (?, "
                 "?, ?, ?)",
                 playFabId, placementId, ToUnixMilliseconds(current.periodStart), current.views + 1)
        .Run();
}

bool ActivityStore::IsReceiptUsed(std::string_view storefront, std::string_view transactionId)
{
    return _database
        .Prepare("SELECT 1 FROM receipts WHERE storefront = ? AND transaction_id = ?", storefront,
                 transactionId)
        .Step();
}

void ActivityStore::RecordReceipt(std::string_view storefront, std::string_view transactionId,
                                  std::string_view playFabId, std::string_view itemId, TimePoint now)
{
    _database
        .Prepare("INSERT INTO receipts (storefront, transaction_id, playfab_id, item_id, time) VALUES (?, ?, "
                 "?, ?, ?)",
                 storefront, transactionId, playFabId, itemId, ToUnixMilliseconds(now))
        .Run();
}

} // namespace PlayFabLocal
