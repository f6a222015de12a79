#pragma once

#include <array>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// Fixed keys and defaults of the framework.
struct CorvexDefaults
{
    static constexpr std::string_view TitleIdKey = "titleId";
    static constexpr std::string_view EnvironmentKey = "environment";
    static constexpr std::string_view ContentRootKey = "contentRoot";
    static constexpr std::string_view PlatformKey = "platform";
    /// Default sources of the network time service: home pages of large public sites over HTTPS.
    static constexpr std::array<std::string_view, 4> s_httpTimeSources{
        "https://www.wikipedia.org/",
        "https://www.cloudflare.com/",
        "https://www.mozilla.org/",
        "https://github.com/",
    };
};

} // namespace Dunmarrow::Corvex
