#pragma once

#include "runtime/event.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Core
{

/// The game's process-wide channel of named messages without arguments. Listeners of a name are called
/// in the order they were added, over the set present when the dispatch began; two listeners made from
/// the same receiver and member function (or the same free function) are equal.
class MessageCenter
{
public:
    MessageCenter() = delete;

    static constexpr std::string_view MESSAGE_GAME_ENTRY = "Message_Game_Entry";
    static constexpr std::string_view MESSAGE_BATTLE_START = "Message_Game_Start";
    static constexpr std::string_view MESSAGE_GAME_NEXT_ROUND = "Message_Game_Next_Round";
    static constexpr std::string_view MESSAGE_GAME_WIN = "Message_Game_Win";
    static constexpr std::string_view MESSAGE_GAME_LOSE = "Message_Game_Lose";
    static constexpr std::string_view MESSAGE_MINION_SUMMONED = "Message_Minion_Summoned";
    static constexpr std::string_view MESSAGE_TECH_SELECTED = "Message_Tech_Selected";

    /// Registers `listener` on `receiver` under `messageName`; registering it again makes it run again.
    template <class T>
    static void AddListener(std::string_view messageName, T* receiver, void (T::*listener)())
    {
        Entry(messageName).Add(receiver, listener);
    }
    static void AddListener(std::string_view messageName, void (*listener)())
    {
        Entry(messageName).Add(listener);
    }

    /// Removes the most recent registration equal to the given listener; nothing when there is none.
    template <class T>
    static void RemoveListener(std::string_view messageName, T* receiver, void (T::*listener)())
    {
        if (auto* listeners = Find(messageName))
        {
            listeners->Remove(receiver, listener);
        }
    }
    static void RemoveListener(std::string_view messageName, void (*listener)())
    {
        if (auto* listeners = Find(messageName))
        {
            listeners->Remove(listener);
        }
    }

    /// Calls the listeners of `eventName` now; a name nobody listens to is ignored.
    static void Dispatch(std::string_view eventName);
    /// Forgets every name and listener.
    static void Clear();

private:
    using Listeners = Runtime::Event<>;

    static std::map<std::string, Listeners, std::less<>>& Registry();
    static Listeners& Entry(std::string_view messageName);
    static Listeners* Find(std::string_view messageName);
};

} // namespace Core
