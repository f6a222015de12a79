#include "foundation/command_line_utils.h"

#include <fstream>
#include <iterator>

namespace Dunmarrow
{

namespace
{

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

/// The words the process was started with, as the system keeps them.
std::vector<std::string> ReadProcessCommandLine()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    size_t start = 0;
    while (start < raw.size())
    {
        const size_t end = raw.find('\0', start);
        words.push_back(raw.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return words;
}

std::optional<std::vector<std::string>>& Words()
{
    static std::optional<std::vector<std::string>> s_words;
    return s_words;
}

} // namespace

void CommandLineUtils::SetCommandLineArgs(std::vector<std::string> args)
{
    Words() = std::move(args);
}

const std::vector<std::string>& CommandLineUtils::GetCommandLineArgs()
{
    if (!Words().has_value())
    {
        Words() = ReadProcessCommandLine();
    }
    return *Words();
}

std::optional<size_t> CommandLineUtils::FindFlag(std::string_view name, std::string_view shortName)
{
    const bool useName = !IsBlank(name);
    const bool useShortName = !IsBlank(shortName);
    const auto& words = GetCommandLineArgs();
    for (size_t i = 0; i < words.size(); ++i)
    {
        const std::string_view word = words[i];
        if ((useName && word.size() == name.size() + 2 && word.starts_with("--") && word.substr(2) == name) ||
            (useShortName && word.size() == shortName.size() + 1 && word.starts_with('-') &&
             word.substr(1) == shortName))
        {
            return i;
        }
    }
    return std::nullopt;
}

bool CommandLineUtils::HasCommandLineArgument(std::string_view name, std::string_view shortName)
{
    return FindFlag(name, shortName).has_value();
}

bool CommandLineUtils::TryGetCommandLineArgument(std::string_view name, std::string& value)
{
    return TryGetCommandLineArgument(name, {}, value);
}

bool CommandLineUtils::TryGetCommandLineArgument(std::string_view name, std::string_view shortName,
                                                 std::string& value)
{
    const std::optional<size_t> flag = FindFlag(name, shortName);
    const auto& words = GetCommandLineArgs();
    if (!flag.has_value() || *flag + 1 >= words.size() || IsBlank(words[*flag + 1]))
    {
        return false;
    }
    value = words[*flag + 1];
    return true;
}

std::string CommandLineUtils::GetCommandLineArgumentOrDefault(std::string_view name, std::string defaultValue)
{
    return GetCommandLineArgumentOrDefault(name, {}, std::move(defaultValue));
}

std::string CommandLineUtils::GetCommandLineArgumentOrDefault(std::string_view name,
                                                              std::string_view shortName,
                                                              std::string defaultValue)
{
    std::string value;
    return TryGetCommandLineArgument(name, shortName, value) ? value : defaultValue;
}

} // namespace Dunmarrow
