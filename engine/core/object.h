#pragma once

#include "engine/core/detail/scene_key.h"
#include "engine/core/detail/small_blocks.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace Engine
{

class Object;

/// The shared cell through which handles see whether their target still exists. Its count is not
/// atomic: objects and handles belong to the main thread.
struct ObjectAnchor
{
    Object* target = nullptr;
    uint32_t references = 0;

    void Retain() { ++references; }
    void Release()
    {
        if (--references == 0)
        {
            delete this;
        }
    }
};

/// Base of everything the engine hands out by handle: scene objects, components and catalogue assets.
/// An object has a name and an identity; once destroyed, every `Ref` to it reads as empty.
class Object
{
public:
    Object();
    explicit Object(std::string name);
    /// A copy is a new identity with the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Engine objects live in small blocks of their own (see `Detail::SmallBlocks`); over-aligned ones
    /// go to the general allocator.
    static void* operator new(std::size_t size) { return Detail::SmallBlocks::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        Detail::SmallBlocks::Free(block, size);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment)
    {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::align_val_t alignment) noexcept
    {
        ::operator delete(block, alignment);
    }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// False once the object has been destroyed (its memory may live on until the end of the frame).
    bool IsAlive() const { return _alive; }
    /// A number unique to this object for the life of the process.
    uint64_t InstanceId() const { return _instanceId; }
    /// The anchor handles share; stays valid while a handle holds it. It is made when the first handle
    /// is, so that objects nobody points at (most of those a template copy makes) cost no anchor.
    ObjectAnchor* Anchor() const
    {
        if (_anchor == nullptr)
        {
            _anchor = NewAnchor();
        }
        return _anchor;
    }

    /// Makes every handle to this object read as empty; the scene calls it when it destroys the object.
    void MarkDestroyed(Detail::SceneKey)
    {
        _alive = false;
        if (_anchor != nullptr)
        {
            _anchor->target = nullptr;
        }
    }

private:
    ObjectAnchor* NewAnchor() const;

    std::string _name;
    mutable ObjectAnchor* _anchor = nullptr;
    uint64_t _instanceId;
    // Kept beside the anchor so that the engine's own checks need not reach it.
    bool _alive = true;
};

} // namespace Engine
