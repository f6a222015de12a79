#include "runtime/type_info.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Runtime
{

namespace
{

/// "Dunmarrow::Corvex::DefaultLogger" → "Dunmarrow.Corvex.DefaultLogger".
std::string FullNameOf(const std::type_info& id)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : id.name();
    std::free(demangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            dotted.push_back('.');
            ++i;
        }
        else
        {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

template <typename F> std::string FloatingText(F value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const F magnitude = std::fabs(value);
    const bool scientific = magnitude != 0 && (magnitude < F(1e-5) || magnitude >= F(1e15));
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                   scientific ? std::chars_format::scientific : std::chars_format::fixed)
                         .ptr;
    std::string text(buffer, end);
    for (char& c : text)
    {
        if (c == 'e')
        {
            c = 'E';
        }
    }
    return text;
}

bool IdentityOnly(const Object*)
{
    return false;
}

} // namespace

std::string ToInvariantString(double value)
{
    return FloatingText(value);
}

std::string ToInvariantString(float value)
{
    return FloatingText(value);
}

bool ObjectEquals(const ObjectPtr& left, const ObjectPtr& right)
{
    if (left == right)
    {
        return true;
    }
    // Objects of different classes are never equal; comparing the classes first keeps the common
    // cases free of casts.
    if (left == nullptr || right == nullptr || typeid(*left) != typeid(*right))
    {
        return false;
    }
    const auto* leftBoxed = dynamic_cast<const IBoxed*>(left.get());
    return leftBoxed != nullptr && leftBoxed->Equals(static_cast<const IBoxed&>(*right));
}

size_t ObjectHash(const ObjectPtr& object)
{
    if (const auto* boxed = dynamic_cast<const IBoxed*>(object.get()))
    {
        return boxed->Hash();
    }
    return std::hash<const Object*>{}(object.get());
}

std::string ObjectToString(const ObjectPtr& object)
{
    if (object == nullptr)
    {
        return {};
    }
    if (const auto* boxed = dynamic_cast<const IBoxed*>(object.get()))
    {
        return boxed->ToString();
    }
    return TypeOfInstance(*object)->FullName();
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

void TypeInfo::Plant(const Seed& seed)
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

namespace
{

struct RegistryTable
{
    std::mutex mutex;
    std::unordered_map<std::type_index, TypeInfo*> byTypeIndex;
    uint32_t nextId = 0;
};

RegistryTable& Table()
{
    // Never destroyed: identities are referenced by statics that may outlive any destruction order.
    static auto* s_table = new RegistryTable();
    return *s_table;
}

} // namespace

Type TypeRegistry::Register(const std::type_info& id, const TypeInfo::Seed& seed)
{
    RegistryTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.byTypeIndex.find(id);
    if (found == table.byTypeIndex.end())
    {
        found = table.byTypeIndex.emplace(id, new TypeInfo(table.nextId++, FullNameOf(id))).first;
    }
    found->second->Plant(seed);
    return found->second;
}

Type TypeRegistry::Find(const std::type_info& id)
{
    RegistryTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.byTypeIndex.find(id);
    if (found == table.byTypeIndex.end())
    {
        auto* type = new TypeInfo(table.nextId++, FullNameOf(id));
        TypeInfo::Seed seed;
        seed.isInstance = &IdentityOnly;
        type->Plant(seed);
        found = table.byTypeIndex.emplace(id, type).first;
    }
    return found->second;
}

Type TypeOfInstance(const Object& object)
{
    if (const auto* boxed = dynamic_cast<const IBoxed*>(&object))
    {
        return boxed->ValueType();
    }
    return TypeRegistry::Find(typeid(object));
}

std::string CastFailureMessage(const Object& object, Type target)
{
    return "Unable to cast object of type '" + TypeOfInstance(object)->FullName() + "' to type '" +
           target->FullName() + "'.";
}

} // namespace Runtime
