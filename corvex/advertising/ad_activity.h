#pragma once

#include <cstdint>
#include <string>

namespace Dunmarrow::Corvex::Advertising
{

/// What happened to a rewarded video in a placement.
enum class AdActivity : int32_t
{
    Started = 0,
    Displayed = 1,
    Skipped = 2,
    Completed = 3,
};

/// The value's name ("Completed"), or its number for a value without a name.
std::string ToString(AdActivity activity);

} // namespace Dunmarrow::Corvex::Advertising
