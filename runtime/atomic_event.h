#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Runtime
{

/// A multicast list of handlers that may be changed from any thread without locks: adding and removing
/// replace the whole list with one atomic compare-and-swap. Raising works on the list of one moment and
/// calls its handlers in the order they were added; handlers added or removed meanwhile take effect from
/// the next raise.
template <typename... Args> class AtomicEvent
{
public:
    using HandlerId = uint64_t;
    using Handler = std::function<void(Args...)>;
    using HandlerList = std::vector<std::shared_ptr<const Handler>>;

    /// Adds `handler`; the id removes it again.
    HandlerId Add(Handler handler)
    {
        const HandlerId id = ++_lastId;
        auto shared = std::make_shared<const Handler>(std::move(handler));
        Update(
            [&](List& list)
            {
                list.push_back({id, shared});
                return true;
            });
        return id;
    }

    /// Removes the handler added under `id`; false when there is none.
    bool Remove(HandlerId id)
    {
        return Update(
            [id](List& list)
            { return std::erase_if(list, [id](const Entry& entry) { return entry.id == id; }) > 0; });
    }

    size_t Count() const { return _entries.load()->size(); }

    /// The handlers of this moment, in the order they were added; for callers that deal with each
    /// handler's failure themselves.
    HandlerList Snapshot() const
    {
        const std::shared_ptr<const List> entries = _entries.load();
        HandlerList handlers;
        handlers.reserve(entries->size());
        for (const Entry& entry : *entries)
        {
            handlers.push_back(entry.handler);
        }
        return handlers;
    }

    /// Calls every handler; the first failure propagates and the rest of the handlers are skipped.
    void Invoke(Args... args) const
    {
        const std::shared_ptr<const List> entries = _entries.load();
        for (const Entry& entry : *entries)
        {
            (*entry.handler)(args...);
        }
    }

private:
    struct Entry
    {
        HandlerId id;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    /// Applies `change` to a copy of the current list and swaps the copy in, again from the newer list
    /// when another thread got in first. A change that reports false leaves the list as it is.
    template <typename Change> bool Update(Change change)
    {
        std::shared_ptr<const List> current = _entries.load();
        while (true)
        {
            auto next = std::make_shared<List>(*current);
            if (!change(*next))
            {
                return false;
            }
            if (_entries.compare_exchange_weak(current, std::move(next)))
            {
                return true;
            }
        }
    }

    std::atomic<std::shared_ptr<const List>> _entries{std::make_shared<const List>()};
    std::atomic<HandlerId> _lastId{0};
};

} // namespace Runtime
