#include "engine/core/ref.h"

#include <algorithm>

namespace Engine
{
namespace
{
thread_local ReferenceMap* s_recording = nullptr;
} // namespace

RefBase::RefBase(void* pointer, ObjectAnchor* anchor) : _pointer(pointer), _anchor(anchor)
{
    if (_anchor != nullptr)
    {
        _anchor->Retain();
    }
}

RefBase::RefBase(const RefBase& other) : _pointer(other._pointer), _anchor(other._anchor)
{
    if (_anchor != nullptr)
    {
        _anchor->Retain();
    }
    RecordIfCopying();
}

RefBase::RefBase(RefBase&& other) noexcept : _pointer(other._pointer), _anchor(other._anchor)
{
    other._pointer = nullptr;
    other._anchor = nullptr;
}

RefBase& RefBase::operator=(const RefBase& other)
{
    if (this != &other)
    {
        if (other._anchor != nullptr)
        {
            other._anchor->Retain();
        }
        if (_anchor != nullptr)
        {
            _anchor->Release();
        }
        _pointer = other._pointer;
        _anchor = other._anchor;
    }
    RecordIfCopying();
    return *this;
}

RefBase& RefBase::operator=(RefBase&& other) noexcept
{
    if (this != &other)
    {
        if (_anchor != nullptr)
        {
            _anchor->Release();
        }
        _pointer = other._pointer;
        _anchor = other._anchor;
        other._pointer = nullptr;
        other._anchor = nullptr;
    }
    return *this;
}

RefBase::~RefBase()
{
    if (_anchor != nullptr)
    {
        _anchor->Release();
    }
}

void RefBase::Reset()
{
    if (_anchor != nullptr)
    {
        _anchor->Release();
    }
    _pointer = nullptr;
    _anchor = nullptr;
}

void RefBase::RecordIfCopying()
{
    if (s_recording != nullptr && _anchor != nullptr)
    {
        s_recording->_recorded.push_back(this);
    }
}

void RefBase::Remap(const ReferenceMap& map)
{
    Object* source = GetObject();
    Object* copy = map.Find(source);
    if (copy == nullptr)
    {
        return;
    }
    // The copy has the same dynamic type as the source, so the typed pointer sits at the same offset
    // from the object base in both; this keeps Ref<T> usable with T incomplete.
    const std::ptrdiff_t offset = static_cast<char*>(_pointer) - reinterpret_cast<char*>(source);
    ObjectAnchor* anchor = copy->Anchor();
    anchor->Retain();
    _anchor->Release();
    _anchor = anchor;
    _pointer = reinterpret_cast<char*>(copy) + offset;
}

void ReferenceMap::Add(const Object& source, Object& copy)
{
    _sorted = _sorted && (_pairs.empty() || _pairs.back().first < &source);
    _pairs.emplace_back(&source, &copy);
}

Object* ReferenceMap::Find(const Object* source) const
{
    // Copies are small trees: a scan beats hashing; large ones are sorted once before remapping.
    constexpr size_t SCAN_LIMIT = 32;
    if (!_sorted || _pairs.size() <= SCAN_LIMIT)
    {
        for (const auto& [from, to] : _pairs)
        {
            if (from == source)
            {
                return to;
            }
        }
        return nullptr;
    }
    const auto found = std::lower_bound(_pairs.begin(), _pairs.end(), source,
                                        [](const auto& pair, const Object* key) { return pair.first < key; });
    return found != _pairs.end() && found->first == source ? found->second : nullptr;
}

ReferenceMap::RecordingScope::RecordingScope(ReferenceMap& map) : _previous(s_recording)
{
    s_recording = &map;
}

ReferenceMap::RecordingScope::~RecordingScope()
{
    s_recording = _previous;
}

void ReferenceMap::RemapRecorded()
{
    if (!_sorted)
    {
        std::sort(_pairs.begin(), _pairs.end());
        _sorted = true;
    }
    for (RefBase* ref : _recorded)
    {
        ref->Remap(*this);
    }
    _recorded.clear();
}

void ReferenceMap::Clear()
{
    _pairs.clear();
    _recorded.clear();
    _sorted = true;
}

} // namespace Engine
