#include "runtime/type_registry.h"

#include "runtime/boxed.h"
#include "runtime/type_info.h"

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

bool IdentityOnly(const Object*)
{
    return false;
}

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

Type TypeRegistry::Register(const std::type_info& id, const TypeSeed& seed)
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
        TypeSeed seed;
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
