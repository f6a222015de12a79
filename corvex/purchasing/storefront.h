#pragma once

#include <cstdint>

namespace Dunmarrow::Corvex::Purchasing
{

/// The store a purchase goes through.
enum class Storefront : int32_t
{
    None = 0,
    /// The store of the platform the game runs on.
    Default = 1,
    /// A fake store for tests and editors.
    Debug = 2,
    GooglePlay = 3,
    AmazonAppStore = 4,
    MacAppStore = 5,
    AppStore = 6,
    MicrosoftStore = 7,
};

} // namespace Dunmarrow::Corvex::Purchasing
