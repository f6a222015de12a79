#include "game/core/common/message_center.h"

namespace Core
{

std::map<std::string, MessageCenter::Listeners, std::less<>>& MessageCenter::Registry()
{
    static std::map<std::string, Listeners, std::less<>> s_listeners;
    return s_listeners;
}

MessageCenter::Listeners& MessageCenter::Entry(std::string_view messageName)
{
    auto& listeners = Registry();
    auto found = listeners.find(messageName);
    if (found == listeners.end())
    {
        found = listeners.emplace(std::string(messageName), Listeners{}).first;
    }
    return found->second;
}

MessageCenter::Listeners* MessageCenter::Find(std::string_view messageName)
{
    auto& listeners = Registry();
    const auto found = listeners.find(messageName);
    return found == listeners.end() ? nullptr : &found->second;
}

void MessageCenter::Dispatch(std::string_view eventName)
{
    // Invoke copies the registrations first, so listeners may add, remove or clear freely.
    if (const Listeners* listeners = Find(eventName); listeners != nullptr && !listeners->Empty())
    {
        listeners->Invoke();
    }
}

void MessageCenter::Clear()
{
    Registry().clear();
}

} // namespace Core
