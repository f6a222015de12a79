#pragma once

#include "foundation/low_level/player_loop_host.h"
#include "foundation/low_level/player_loop_utility.h"
#include "foundation/low_level/type_name.h"
#include "runtime/errors.h"
#include "runtime/object.h"

#include <algorithm>
#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

namespace Dunmarrow
{

/// An ordered list of items whose callback runs once per frame for each item, in the frame-loop phase
/// `TPlayerLoop` (one of `Runtime::FrameLoopPhases`, or any step type). Adding and removing during an update
/// take effect when that update ends. All live managers of one closed type share one frame step, registered
/// while at least one of them is live. Main thread only. A manager must not be destroyed by its own
/// callback (disposing it there is fine).
template <typename T, typename TPlayerLoop> class UpdateManager : public Runtime::IDisposable
{
public:
    using UpdateDelegate = std::function<void(const T&)>;

    /// Where the shared frame step of this closed type goes under its phase, when it is registered.
    static inline LowLevel::PlayerLoopInsertionPosition InsertPosition =
        LowLevel::PlayerLoopInsertionPosition::Front;

    /// An empty callback fails with an argument-null error naming `updateDelegate`.
    explicit UpdateManager(UpdateDelegate updateDelegate) : _updateDelegate(std::move(updateDelegate))
    {
        if (!_updateDelegate)
        {
            throw Runtime::ArgumentNullException("updateDelegate");
        }
        Join(this);
    }

    ~UpdateManager() override { Dispose(); }
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    /// Items, plus those waiting to be added, minus those waiting to be removed.
    int Count() const { return static_cast<int>(_items.size() + _pendingAdd.size() - _pendingRemove.size()); }

    /// Appends `item` unless it is already in the list; during an update, once the update ends.
    void Add(const T& item)
    {
        if (Contains(item))
        {
            return;
        }
        (_isUpdating ? _pendingAdd : _items).push_back(item);
    }

    /// Removes `item` if it is in the list; during an update, once the update ends.
    void Remove(const T& item)
    {
        if (!Contains(item))
        {
            return;
        }
        if (_isUpdating)
        {
            _pendingRemove.push_back(item);
            return;
        }
        _items.erase(std::find(_items.begin(), _items.end(), item));
    }

    /// Stops the callbacks for good and leaves the shared frame step. Later calls do nothing.
    void Dispose() override
    {
        if (_disposed)
        {
            return;
        }
        _disposed = true;
        if (!_isUpdating)
        {
            _updateDelegate = nullptr;
        }
        Leave(this);
    }

private:
    bool Contains(const T& item) const
    {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    void Update()
    {
        _isUpdating = true;
        for (const T& item : _items)
        {
            if (_disposed)
            {
                break;
            }
            try
            {
                _updateDelegate(item);
            }
            catch (...)
            {
                LowLevel::PlayerLoopHost::Current().LogException(std::current_exception());
            }
        }
        _isUpdating = false;
        if (_disposed)
        {
            _updateDelegate = nullptr;
        }
        _items.insert(_items.end(), _pendingAdd.begin(), _pendingAdd.end());
        _pendingAdd.clear();
        for (const T& item : _pendingRemove)
        {
            // An item removed twice during one update is found only once.
            const auto found = std::find(_items.begin(), _items.end(), item);
            if (found != _items.end())
            {
                _items.erase(found);
            }
        }
        _pendingRemove.clear();
    }

    static void Join(UpdateManager* manager)
    {
        if (_sIsUpdating)
        {
            _sPendingAdd.push_back(manager);
            return;
        }
        _sManagers.push_back(manager);
        if (_sManagers.size() == 1 && !LowLevel::PlayerLoopUtility::TryRegisterChildSystem(
                                          Runtime::FrameLoopStep::Of<UpdateManager>(&UpdateAll),
                                          std::type_index(typeid(TPlayerLoop)), InsertPosition))
        {
            LowLevel::PlayerLoopHost::Current().LogWarning("Failed to register update manager under " +
                                                           LowLevel::TypeName(typeid(TPlayerLoop)) +
                                                           ", update manager will not execute.");
        }
    }

    static void Leave(UpdateManager* manager)
    {
        if (_sIsUpdating)
        {
            // The manager may be destroyed before the step ends, so its slot is emptied at once and the
            // list is compacted afterwards; one that joined during this step simply never joins.
            const auto queued = std::find(_sPendingAdd.begin(), _sPendingAdd.end(), manager);
            if (queued != _sPendingAdd.end())
            {
                _sPendingAdd.erase(queued);
                return;
            }
            std::replace(_sManagers.begin(), _sManagers.end(), manager, static_cast<UpdateManager*>(nullptr));
            _sPendingRemove.push_back(manager);
            return;
        }
        std::erase(_sManagers, manager);
        if (_sManagers.empty())
        {
            LowLevel::PlayerLoopUtility::UnregisterSystem(std::type_index(typeid(UpdateManager)));
        }
    }

    static void UpdateAll()
    {
        _sIsUpdating = true;
        // Managers that join meanwhile wait in `_sPendingAdd`, so the list only ever loses entries to null.
        for (size_t index = 0; index < _sManagers.size(); ++index)
        {
            UpdateManager* manager = _sManagers[index];
            if (manager == nullptr || manager->_disposed)
            {
                continue;
            }
            try
            {
                manager->Update();
            }
            catch (...)
            {
                LowLevel::PlayerLoopHost::Current().LogException(std::current_exception());
            }
        }
        _sIsUpdating = false;
        for (UpdateManager* manager : std::exchange(_sPendingAdd, {}))
        {
            Join(manager);
        }
        if (!std::exchange(_sPendingRemove, {}).empty())
        {
            std::erase(_sManagers, nullptr);
            if (_sManagers.empty())
            {
                LowLevel::PlayerLoopUtility::UnregisterSystem(std::type_index(typeid(UpdateManager)));
            }
        }
    }

    static inline std::vector<UpdateManager*> _sManagers;
    static inline std::vector<UpdateManager*> _sPendingAdd;
    static inline std::vector<UpdateManager*> _sPendingRemove;
    static inline bool _sIsUpdating = false;

    std::vector<T> _items;
    std::vector<T> _pendingAdd;
    std::vector<T> _pendingRemove;
    bool _disposed = false;
    bool _isUpdating = false;
    UpdateDelegate _updateDelegate;
};

} // namespace Dunmarrow
