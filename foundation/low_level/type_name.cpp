#include "foundation/low_level/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Dunmarrow::LowLevel
{

std::string TypeName(std::type_index type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace Dunmarrow::LowLevel
