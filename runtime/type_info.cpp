#include "runtime/type_info.h"

#include "runtime/boxed.h"

#include <mutex>

namespace Runtime
{

bool TypeInfo::IsInstanceOfType(const Object* object) const
{
    if (object == nullptr)
    {
        return false;
    }
    if (_isValueType)
    {
        const auto* boxed = dynamic_cast<const IBoxed*>(object);
        return boxed != nullptr && boxed->ValueType() == this;
    }
    return _isInstance(object);
}

bool TypeInfo::IsAssignableFrom(Type other) const
{
    if (other == nullptr)
    {
        return false;
    }
    if (other == this || (this == TypeOf<Object>() && !other->IsValueType()))
    {
        return true;
    }
    for (Type base : other->DeclaredBases())
    {
        if (IsAssignableFrom(base))
        {
            return true;
        }
    }
    return false;
}

const std::vector<ConstructorInfo>& TypeInfo::Constructors() const
{
    EnsureDescribed();
    return _constructors;
}

const std::vector<Type>& TypeInfo::DeclaredBases() const
{
    EnsureDescribed();
    return _bases;
}

void TypeInfo::Plant(const TypeSeed& seed)
{
    _isValueType = seed.isValueType;
    _isInstance = seed.isInstance;
    _createObjectList = seed.createObjectList;
    _shape = seed.shape;
    _elementType = seed.elementType;
    _describe = seed.describe;
    _isDescribed = false;
}

void TypeInfo::EnsureDescribed() const
{
    // Described on first need rather than at registration, so that two classes whose constructors
    // name each other can both be registered.
    if (_isDescribed.load(std::memory_order_acquire))
    {
        return;
    }
    static std::mutex s_describeMutex;
    std::lock_guard lock(s_describeMutex);
    if (!_isDescribed.load(std::memory_order_relaxed))
    {
        _bases.clear();
        _constructors.clear();
        if (_describe != nullptr)
        {
            _describe(_bases, _constructors);
        }
        _isDescribed.store(true, std::memory_order_release);
    }
}

} // namespace Runtime
