#include "corvex-playfab/client/wire_json.h"

#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend::Detail
{

std::string JsonPath::ToString() const
{
    std::vector<const JsonPath*> chain;
    for (const JsonPath* segment = this; segment != nullptr && (segment->IsIndex || !segment->Name.empty());
         segment = segment->Parent)
    {
        chain.push_back(segment);
    }
    std::string text;
    for (auto segment = chain.rbegin(); segment != chain.rend(); ++segment)
    {
        if ((*segment)->IsIndex)
        {
            text += "[" + std::to_string((*segment)->Index) + "]";
            continue;
        }
        if (!text.empty())
        {
            text += ".";
        }
        text += (*segment)->Name;
    }
    return text.empty() ? std::string("(document)") : text;
}

void ThrowWrongType(const JsonPath& path, const Json& json, std::string_view expected)
{
    throw WireFormatException("The field '" + path.ToString() + "' holds " + std::string(json.type_name()) +
                              " where " + std::string(expected) + " is expected.");
}

void ThrowMissing(const JsonPath& path)
{
    throw WireFormatException("The required field '" + path.ToString() + "' is missing.");
}

void ThrowOutOfRange(const JsonPath& path, const Json& json)
{
    throw WireFormatException("The field '" + path.ToString() + "' holds " + json.dump() +
                              ", which is out of range.");
}

void ThrowUnknownName(const JsonPath& path, const Json& json)
{
    throw WireFormatException(Runtime::EnumNameProblem(json, path.ToString()));
}

void ThrowUnnamedValue(std::string_view enumeration, long long value)
{
    throw WireFormatException("The value " + std::to_string(value) + " of " + std::string(enumeration) +
                              " has no published name.");
}

} // namespace Dunmarrow::Corvex::PlayFab::Backend::Detail
