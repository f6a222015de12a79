#include "engine/physics/detail/trigger_delivery.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/trigger_pairs.h"

#include <utility>

namespace Engine::Detail
{

TriggerDelivery::TriggerDelivery(std::vector<ColliderRecord>& colliders, TriggerPairs& pairs)
    : _colliders(colliders), _pairs(pairs)
{
}

template <class Resolve> void TriggerDelivery::CallHooks(bool enter, Resolve&& resolve)
{
    for (size_t index = 0;; ++index)
    {
        const auto [receiver, other] = resolve();
        if (receiver == nullptr)
        {
            return;
        }
        SceneObject& object = receiver->GetSceneObject();
        if (index >= object.ComponentCount())
        {
            return;
        }
        Component& component = object.GetComponentAt(index);
        if (!component.IsActiveAndEnabled())
        {
            continue;
        }
        Collider2D& otherCollider = *other;
        object.GetScene().CallHook(component, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D",
                                   [&otherCollider, enter](Component& target)
                                   {
                                       if (enter)
                                       {
                                           target.OnTriggerEnter2D(otherCollider);
                                       }
                                       else
                                       {
                                           target.OnTriggerExit2D(otherCollider);
                                       }
                                   });
    }
}

void TriggerDelivery::Deliver(const std::vector<TriggerEvent>& events)
{
    for (const TriggerEvent& event : events)
    {
        TriggerPair* pair = _pairs.Find(event.pair, event.generation);
        if (pair == nullptr || pair->told[event.side] == event.enter)
        {
            continue;
        }
        pair->told[event.side] = event.enter;
        CallHooks(event.enter,
                  [this, &event]() -> std::pair<Collider2D*, Collider2D*>
                  {
                      const TriggerPair* current = _pairs.Find(event.pair, event.generation);
                      if (current == nullptr || current->told[event.side] != event.enter)
                      {
                          return {nullptr, nullptr};
                      }
                      return {_colliders[_pairs.Member(event.pair, event.side)].collider,
                              _colliders[_pairs.Member(event.pair, 1 - event.side)].collider};
                  });
    }
}

void TriggerDelivery::Deliver(const std::vector<PendingExit>& exits)
{
    for (const PendingExit& exit : exits)
    {
        CallHooks(false,
                  [this, &exit]() -> std::pair<Collider2D*, Collider2D*>
                  {
                      const ColliderRecord& receiver = _colliders[exit.receiver];
                      if (receiver.generation != exit.generation || receiver.collider == nullptr ||
                          !exit.other)
                      {
                          return {nullptr, nullptr};
                      }
                      return {receiver.collider, exit.other.Get()};
                  });
    }
}

} // namespace Engine::Detail
