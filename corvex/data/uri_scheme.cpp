#include "corvex/data/uri_scheme.h"

#include <cctype>

namespace Dunmarrow::Corvex::Data
{

std::optional<std::string> UriScheme(std::string_view uri)
{
    const size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(uri[0])) == 0)
    {
        return std::nullopt;
    }
    std::string scheme;
    for (const char character : uri.substr(0, colon))
    {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) == 0 && character != '+' && character != '-' && character != '.')
        {
            return std::nullopt;
        }
        scheme.push_back(static_cast<char>(std::tolower(byte)));
    }
    return scheme;
}

} // namespace Dunmarrow::Corvex::Data
