#include "foundation/pause_state_changed_event.h"

#include <algorithm>

namespace Dunmarrow
{

template <typename Change> bool PauseStateChangedEvent::Update(Change change)
{
    std::shared_ptr<const List> current = _handlers.load();
    while (true)
    {
        auto next = std::make_shared<List>(*current);
        if (!change(*next))
        {
            return false;
        }
        if (_handlers.compare_exchange_weak(current, std::move(next)))
        {
            return true;
        }
    }
}

PauseStateChangedEvent::HandlerId PauseStateChangedEvent::Add(PauseStateChangedEventHandler handler)
{
    const HandlerId id = ++_lastId;
    auto shared = std::make_shared<const PauseStateChangedEventHandler>(std::move(handler));
    Update(
        [&](List& list)
        {
            list.push_back({id, shared});
            return true;
        });
    return id;
}

bool PauseStateChangedEvent::Remove(HandlerId id)
{
    return Update([id](List& list)
                  { return std::erase_if(list, [id](const Entry& entry) { return entry.id == id; }) > 0; });
}

size_t PauseStateChangedEvent::Count() const
{
    return _handlers.load()->size();
}

void PauseStateChangedEvent::Invoke(PauseManager& manager,
                                    const std::shared_ptr<Runtime::Object>& context) const
{
    const std::shared_ptr<const List> snapshot = _handlers.load();
    for (const Entry& entry : *snapshot)
    {
        (*entry.handler)(manager, context);
    }
}

} // namespace Dunmarrow
