#include "corvex/logging/log_message.h"

#include "runtime/boxed.h"

namespace Dunmarrow::Corvex::Logging
{

LogMessage::LogMessage(const Runtime::ObjectPtr& object) : _isAbsent(object == nullptr)
{
    if (object == nullptr)
    {
        return;
    }
    if (const auto* boxed = dynamic_cast<const Runtime::IBoxed*>(object.get()))
    {
        const Runtime::Type type = boxed->ValueType();
        _isFormattable = type != Runtime::TypeOf<std::string>() && type != Runtime::TypeOf<bool>();
    }
    _text = Runtime::ObjectToString(object);
}

std::string GetMessageString(const LogMessage& message)
{
    if (message.IsAbsent())
    {
        return "<null>";
    }
    if (message.IsFormattable())
    {
        return message.Text();
    }
    const std::string& text = message.Text();
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        escaped.push_back(c);
        if (c == '{' || c == '}')
        {
            escaped.push_back(c);
        }
    }
    return escaped;
}

} // namespace Dunmarrow::Corvex::Logging
