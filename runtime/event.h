#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Runtime
{

/// A multicast callback. Listeners are called in registration order over a snapshot taken when the
/// call starts, so listeners added or removed during a call take effect from the next call. Two
/// listeners made from the same receiver and member function are equal; removing one removes the most
/// recent equal registration. Plain callables are told apart by the id `Add` returns.
template <typename... Args> class Event
{
public:
    using ListenerId = uint64_t;

    template <typename T> void Add(T* receiver, void (T::*method)(Args...))
    {
        Append(Key::Of(receiver, method), [receiver, method](Args... args) { (receiver->*method)(args...); });
    }
    template <typename T> void Add(const T* receiver, void (T::*method)(Args...) const)
    {
        Append(Key::Of(receiver, method), [receiver, method](Args... args) { (receiver->*method)(args...); });
    }
    /// A static function: equal to other registrations of the same function.
    void Add(void (*function)(Args...))
    {
        Append(Key::Of(static_cast<const void*>(nullptr), function), function);
    }
    ListenerId Add(std::function<void(Args...)> callable) { return Append(Key{}, std::move(callable)); }

    template <typename T> bool Remove(T* receiver, void (T::*method)(Args...))
    {
        return RemoveLast(Key::Of(receiver, method));
    }
    template <typename T> bool Remove(const T* receiver, void (T::*method)(Args...) const)
    {
        return RemoveLast(Key::Of(receiver, method));
    }
    bool Remove(void (*function)(Args...))
    {
        return RemoveLast(Key::Of(static_cast<const void*>(nullptr), function));
    }
    bool Remove(ListenerId id)
    {
        for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it)
        {
            if (it->id == id)
            {
                _listeners.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    void Clear() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    size_t Count() const { return _listeners.size(); }

    void Invoke(Args... args) const
    {
        const std::vector<Listener> snapshot = _listeners;
        for (const auto& listener : snapshot)
        {
            (*listener.call)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    // Identity of a listener: receiver address, the receiver's type, and the bytes of its member
    // function pointer. An empty key matches nothing.
    struct Key
    {
        const void* receiver = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool valid = false;

        template <typename R, typename M> static Key Of(R* receiver, M method)
        {
            static_assert(sizeof(M) <= sizeof(Key::method));
            Key key{static_cast<const void*>(receiver), typeid(M)};
            std::memcpy(key.method.data(), &method, sizeof(M));
            key.valid = true;
            return key;
        }
        bool operator==(const Key& other) const
        {
            return valid && other.valid && receiver == other.receiver && type == other.type &&
                   method == other.method;
        }
    };

    struct Listener
    {
        Key key;
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> call;
    };

    ListenerId Append(Key key, std::function<void(Args...)> call)
    {
        const ListenerId id = ++_lastId;
        _listeners.push_back({key, id, std::make_shared<std::function<void(Args...)>>(std::move(call))});
        return id;
    }

    bool RemoveLast(const Key& key)
    {
        for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it)
        {
            if (it->key == key)
            {
                _listeners.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<Listener> _listeners;
    ListenerId _lastId = 0;
};

} // namespace Runtime
