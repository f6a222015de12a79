#include "corvex/data/versioned_results.h"

#include <algorithm>
#include <cctype>

namespace Dunmarrow::Corvex::Data
{

VersionedOperationResult::VersionedOperationResult(std::optional<std::string> version)
{
    if (version && std::any_of(version->begin(), version->end(),
                               [](unsigned char character) { return std::isspace(character) == 0; }))
    {
        _version = std::move(version);
    }
}

} // namespace Dunmarrow::Corvex::Data
