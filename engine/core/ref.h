#pragma once

#include "engine/core/object.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class ReferenceMap;

/// The untyped part of `Ref<T>`: a target pointer and the anchor that says whether it still exists.
class RefBase
{
public:
    /// Whether the target exists; an empty or dangling handle is false.
    explicit operator bool() const { return _anchor != nullptr && _anchor->target != nullptr; }
    /// The target as an engine object, or null.
    Object* GetObject() const { return *this ? _anchor->target : nullptr; }
    /// Forgets the target.
    void Reset();

    /// Points this handle at the copy of its target when the target lies inside a tree being copied.
    void Remap(const ReferenceMap& map);

protected:
    RefBase() = default;
    RefBase(void* pointer, ObjectAnchor* anchor);
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    void* RawPointer() const { return *this ? _pointer : nullptr; }
    bool SameAnchor(const RefBase& other) const { return _anchor == other._anchor; }

private:
    void RecordIfCopying();

    void* _pointer = nullptr;
    ObjectAnchor* _anchor = nullptr;

    friend class ReferenceMap;
};

/// A weak handle to an engine object. It reads as empty (false, `Get()` null) once the target is
/// destroyed, and it is remapped automatically when the component holding it is copied together with
/// its target (a template's internal references point into the copy). Use it for every reference a
/// component keeps to a scene object or component.
template <class T> class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target, target != nullptr ? AnchorOf(target) : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref() = default;

    /// The target, or null once it is destroyed.
    T* Get() const { return static_cast<T*>(RawPointer()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// Identity comparison: two handles are equal when they were made from the same object.
    template <class U> bool operator==(const Ref<U>& other) const { return SameAnchor(other); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    static ObjectAnchor* AnchorOf(T* target) { return static_cast<const Object*>(target)->Anchor(); }
};

/// Source → copy pairs of one copy operation, and the handles made while copying its components.
class ReferenceMap
{
public:
    void Add(const Object& source, Object& copy);
    /// The copy of `source`, or null when it lies outside the copied tree.
    Object* Find(const Object* source) const;

    /// While a scope is alive, every handle copied on this thread is recorded for `RemapRecorded`.
    class RecordingScope
    {
    public:
        explicit RecordingScope(ReferenceMap& map);
        ~RecordingScope();
        RecordingScope(const RecordingScope&) = delete;
        RecordingScope& operator=(const RecordingScope&) = delete;

    private:
        ReferenceMap* _previous;
    };

    /// Remaps every recorded handle into the copy.
    void RemapRecorded();
    /// Forgets every pair and handle, keeping the room they took for the next copy.
    void Clear();

private:
    friend class RefBase;
    std::vector<std::pair<const Object*, Object*>> _pairs;
    std::vector<RefBase*> _recorded;
    bool _sorted = true;
};

} // namespace Engine
