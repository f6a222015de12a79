#pragma once

#include "runtime/collection_traits.h"
#include "runtime/type_description.h"
#include "runtime/type_fwd.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Runtime
{

class IObjectList;

/// What `TypeOf<T>` knows about a type before its details are needed.
struct TypeSeed
{
    bool isValueType = false;
    /// For reference types: whether an object is of the type or derives from it.
    bool (*isInstance)(const Object*) = nullptr;
    std::shared_ptr<IObjectList> (*createObjectList)() = nullptr;
    CollectionShape shape = CollectionShape::None;
    Type elementType = nullptr;
    void (*describe)(std::vector<Type>& bases, std::vector<ConstructorInfo>& constructors) = nullptr;
};

/// The process-wide table of type identities, indexed by the compiler's type information.
class TypeRegistry
{
public:
    /// The identity of the type `id`, created from `seed` on first use. An identity made earlier for
    /// the same type by `TypeOfInstance` is completed in place, so it stays the same pointer.
    static Type Register(const std::type_info& id, const TypeSeed& seed);
    /// The identity of the dynamic type `id`, created with only a name when nothing registered it.
    static Type Find(const std::type_info& id);
};

/// The type of the object itself: the value's type for a boxed value, otherwise its dynamic class.
Type TypeOfInstance(const Object& object);

/// The text of a failed conversion: "Unable to cast object of type 'A' to type 'B'.".
std::string CastFailureMessage(const Object& object, Type target);

} // namespace Runtime
