#include "corvex/logging/composite_format.h"

#include "runtime/errors.h"

namespace Dunmarrow::Corvex::Logging
{

namespace
{

[[noreturn]] void ThrowBadFormat()
{
    throw Runtime::FormatException("Input string was not in a correct format.");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Reads the digits at `position`; at least one must be there.
size_t ReadNumber(std::string_view format, size_t& position)
{
    if (position >= format.size() || !IsDigit(format[position]))
    {
        ThrowBadFormat();
    }
    size_t number = 0;
    while (position < format.size() && IsDigit(format[position]))
    {
        number = number * 10 + static_cast<size_t>(format[position] - '0');
        if (number > 1'000'000)
        {
            ThrowBadFormat();
        }
        ++position;
    }
    return number;
}

void SkipBlanks(std::string_view format, size_t& position)
{
    while (position < format.size() && format[position] == ' ')
    {
        ++position;
    }
}

/// Appends the item that starts after the '{' at `position` and leaves `position` after its '}'.
void AppendItem(std::string_view format, size_t& position, std::span<const std::string> arguments,
                std::string& text)
{
    const size_t index = ReadNumber(format, position);
    SkipBlanks(format, position);
    bool leftAligned = false;
    size_t width = 0;
    if (position < format.size() && format[position] == ',')
    {
        ++position;
        SkipBlanks(format, position);
        if (position < format.size() && format[position] == '-')
        {
            leftAligned = true;
            ++position;
        }
        width = ReadNumber(format, position);
        SkipBlanks(format, position);
    }
    if (position < format.size() && format[position] == ':')
    {
        ++position;
        while (position < format.size() && format[position] != '}')
        {
            if (format[position] == '{')
            {
                ThrowBadFormat();
            }
            ++position;
        }
    }
    if (position >= format.size() || format[position] != '}')
    {
        ThrowBadFormat();
    }
    ++position;
    if (index >= arguments.size())
    {
        throw Runtime::FormatException("Index (zero based) must be greater than or equal to zero and less "
                                       "than the size of the argument list.");
    }
    const std::string& argument = arguments[index];
    const size_t padding = width > argument.size() ? width - argument.size() : 0;
    if (!leftAligned)
    {
        text.append(padding, ' ');
    }
    text += argument;
    if (leftAligned)
    {
        text.append(padding, ' ');
    }
}

} // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> arguments)
{
    std::string text;
    text.reserve(format.size());
    size_t position = 0;
    while (position < format.size())
    {
        const char c = format[position++];
        if (c == '{')
        {
            if (position < format.size() && format[position] == '{')
            {
                text.push_back('{');
                ++position;
                continue;
            }
            AppendItem(format, position, arguments, text);
        }
        else if (c == '}')
        {
            if (position >= format.size() || format[position] != '}')
            {
                ThrowBadFormat();
            }
            text.push_back('}');
            ++position;
        }
        else
        {
            text.push_back(c);
        }
    }
    return text;
}

std::string CompositeFormatOrRaw(std::string_view format, std::span<const std::string> arguments)
{
    try
    {
        return CompositeFormat(format, arguments);
    }
    catch (const Runtime::FormatException&)
    {
        return std::string(format);
    }
}

} // namespace Dunmarrow::Corvex::Logging
