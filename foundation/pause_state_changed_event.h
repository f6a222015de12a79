#pragma once

#include "runtime/object.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Dunmarrow
{

class PauseManager;

/// A handler of the pause notifications: the manager and the context object of the change (may be null).
using PauseStateChangedEventHandler =
    std::function<void(PauseManager& manager, const std::shared_ptr<Runtime::Object>& context)>;

/// A multicast list of `PauseStateChangedEventHandler`s. Adding and removing replace the whole list with
/// one atomic compare-and-swap, so they are safe from any thread and never block; raising calls the
/// handlers of one snapshot in the order they were added.
class PauseStateChangedEvent
{
public:
    using HandlerId = uint64_t;

    /// Adds `handler`; the id removes it again.
    HandlerId Add(PauseStateChangedEventHandler handler);
    /// Removes the handler added under `id`; false when there is none.
    bool Remove(HandlerId id);
    size_t Count() const;

    /// Calls every handler; the first failure propagates and the rest of the handlers are skipped.
    void Invoke(PauseManager& manager, const std::shared_ptr<Runtime::Object>& context) const;

private:
    struct Entry
    {
        HandlerId id;
        std::shared_ptr<const PauseStateChangedEventHandler> handler;
    };
    using List = std::vector<Entry>;

    template <typename Change> bool Update(Change change);

    std::atomic<std::shared_ptr<const List>> _handlers{std::make_shared<const List>()};
    std::atomic<HandlerId> _lastId{0};
};

} // namespace Dunmarrow
