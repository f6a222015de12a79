#include "corvex/data/data_json.h"

namespace Dunmarrow::Corvex::Data
{

JsonValue ParseJson(std::string_view text)
{
    try
    {
        return JsonValue::parse(text);
    }
    catch (const JsonValue::parse_error& error)
    {
        throw Runtime::FormatException(std::string("The text is not valid JSON: ") + error.what());
    }
}

} // namespace Dunmarrow::Corvex::Data
