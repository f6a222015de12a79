#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dunmarrow
{

/// Reads flags from the process's command-line words, captured at first use. Words are compared
/// exactly and whole: "--name" or "-shortName" is a flag, and the word after it is its value (a word
/// starting with a dash counts too; a blank word does not).
class CommandLineUtils
{
public:
    /// Replaces the words (the program's own path first, as the process received them).
    static void SetCommandLineArgs(std::vector<std::string> args);
    static const std::vector<std::string>& GetCommandLineArgs();

    /// Whether "--name", or "-shortName" when a non-blank short name is given, occurs.
    static bool HasCommandLineArgument(std::string_view name, std::string_view shortName = {});
    /// The word after the first such flag, when it exists and is not blank.
    static bool TryGetCommandLineArgument(std::string_view name, std::string& value);
    static bool TryGetCommandLineArgument(std::string_view name, std::string_view shortName,
                                          std::string& value);
    static std::string GetCommandLineArgumentOrDefault(std::string_view name, std::string defaultValue);
    static std::string GetCommandLineArgumentOrDefault(std::string_view name, std::string_view shortName,
                                                       std::string defaultValue);

private:
    static std::optional<size_t> FindFlag(std::string_view name, std::string_view shortName);
};

} // namespace Dunmarrow
