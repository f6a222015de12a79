#include "tools/playfab-local/operations/event_operations.h"

#include "tools/playfab-local/operations/operation_helpers.h"
#include "tools/playfab-local/secret_generator.h"

namespace PlayFabLocal
{
void EventOperations::Register(Router& router)
{
    router.Handle("WritePlayerEvent", this, &EventOperations::WritePlayerEvent);
    router.Handle("WriteTitleEvent", this, &EventOperations::WriteTitleEvent);
    router.Handle("GetTime", this, &EventOperations::GetTime);
}

nlohmann::json EventOperations::WriteEvent(const CallContext& call, const std::string& scope)
{
    const Caller& caller = call.RequireCaller();
    TimePoint timestamp = call.now;
    const std::string timestampText = TextField(call.request, "Timestamp");
    if (!timestampText.empty())
    {
        const std::optional<TimePoint> parsed = ParseUtc(timestampText);
        if (!parsed)
        {
            throw ServiceError::InvalidField("Timestamp", "The field Timestamp must be a UTC date and time.");
        }
        timestamp = *parsed;
    }
    RecordedEvent event{NewEventId(),
                        scope,
                        caller.playFabId,
                        TextField(call.request, "EventName"),
                        Member(call.request, "Body"),
                        Member(call.request, "CustomTags"),
                        timestamp};
    _context.activity.AddEvent(event);
    return {{"EventId", event.eventId}};
}

nlohmann::json EventOperations::GetTime(const CallContext& call)
{
    call.RequireCaller();
    return {{"Time", FormatUtc(call.now)}};
}

} // namespace PlayFabLocal
