#pragma once

namespace Runtime
{

/// Root of every service object; services live in `std::shared_ptr<Object>` and are found again
/// through `dynamic_cast`/`std::dynamic_pointer_cast`.
class Object
{
public:
    virtual ~Object() = default;
};

/// An object that owns something it must release; `Dispose` may be called more than once.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Runtime
