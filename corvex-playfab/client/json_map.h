#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// A JSON object read as a map from member names to values, keeping the members in the order they came
/// (the backend's maps are ordered as it sends them). Lookups are linear, which suits the small maps of
/// the backend's answers. Keys are unique: inserting an existing key replaces nothing and finds the old
/// entry, as `std::map` does.
template <typename T> class JsonMap
{
public:
    using value_type = std::pair<std::string, T>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    JsonMap() = default;
    JsonMap(std::initializer_list<value_type> entries)
    {
        for (const auto& entry : entries)
        {
            (*this)[entry.first] = entry.second;
        }
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    iterator find(std::string_view key)
    {
        return std::find_if(_entries.begin(), _entries.end(),
                            [key](const auto& entry) { return entry.first == key; });
    }
    const_iterator find(std::string_view key) const
    {
        return std::find_if(_entries.begin(), _entries.end(),
                            [key](const auto& entry) { return entry.first == key; });
    }
    bool contains(std::string_view key) const { return find(key) != end(); }

    /// The value under `key`, added at the end (default-made) when absent.
    T& operator[](std::string_view key)
    {
        const auto found = find(key);
        if (found != end())
        {
            return found->second;
        }
        return _entries.emplace_back(std::string(key), T{}).second;
    }

    bool operator==(const JsonMap& other) const = default;

private:
    std::vector<value_type> _entries;
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
