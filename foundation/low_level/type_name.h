#pragma once

#include <string>
#include <typeindex>

namespace Dunmarrow::LowLevel
{

/// The readable, namespace-qualified name of a type ("Dunmarrow::LowLevel::PlayerLoopUtility").
std::string TypeName(std::type_index type);

} // namespace Dunmarrow::LowLevel
