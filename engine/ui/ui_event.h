#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "runtime/event.h"

#include <functional>
#include <vector>

namespace Engine
{

/// The callback list of a UI widget (a button's click, a toggle's change). Listeners added at run time
/// belong to this widget only and are not copied with it. Persistent listeners are part of a template:
/// they name a component and its member function, are copied with the widget, and point at the copy's
/// component when that component lies in the copied tree. Invoking calls persistent listeners first,
/// then the others, each in the order added.
template <typename... Args> class UiEvent
{
public:
    using ListenerId = typename Runtime::Event<Args...>::ListenerId;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : _persistent(other._persistent) {}
    UiEvent& operator=(const UiEvent& other)
    {
        _persistent = other._persistent;
        _runtime.Clear();
        return *this;
    }

    template <typename T> void AddListener(T* receiver, void (T::*method)(Args...))
    {
        _runtime.Add(receiver, method);
    }
    ListenerId AddListener(std::function<void(Args...)> callable)
    {
        return _runtime.Add(std::move(callable));
    }
    /// Removes the most recent listener equal to this receiver and member function.
    template <typename T> bool RemoveListener(T* receiver, void (T::*method)(Args...))
    {
        return _runtime.Remove(receiver, method);
    }
    bool RemoveListener(ListenerId id) { return _runtime.Remove(id); }
    /// Removes the listeners added at run time (persistent ones stay, as they are part of the set-up).
    void RemoveAllListeners() { _runtime.Clear(); }

    /// Adds a listener that is copied with templates; `T` is a component.
    template <typename T> void AddPersistentListener(T& receiver, void (T::*method)(Args...))
    {
        _persistent.push_back({Ref<Component>(static_cast<Component*>(&receiver)),
                               [method](Component& target, Args... args)
                               { (static_cast<T&>(target).*method)(args...); }});
    }

    /// Adds a listener that is copied with templates and calls `call` with the component `receiver`
    /// (or, in a copy, with its counterpart there): a handler that takes set-up arguments.
    template <typename T> void AddPersistentListener(T& receiver, std::function<void(T&, Args...)> call)
    {
        _persistent.push_back({Ref<Component>(static_cast<Component*>(&receiver)),
                               [call = std::move(call)](Component& target, Args... args)
                               { call(static_cast<T&>(target), args...); }});
    }

    /// Listeners of both kinds.
    size_t ListenerCount() const { return _persistent.size() + _runtime.Count(); }

    /// Calls every listener; persistent listeners whose component is gone are skipped.
    void Invoke(Args... args) const
    {
        const std::vector<Persistent> persistent = _persistent;
        for (const Persistent& call : persistent)
        {
            if (Component* target = static_cast<Component*>(call.target.GetObject()))
            {
                call.call(*target, args...);
            }
        }
        _runtime.Invoke(args...);
    }

private:
    struct Persistent
    {
        Ref<Component> target;
        std::function<void(Component&, Args...)> call;
    };

    std::vector<Persistent> _persistent;
    Runtime::Event<Args...> _runtime;
};

} // namespace Engine
