#include "corvex-playfab/data/player_data_arguments.h"

#include "corvex/storage/storage_utility.h"
#include "runtime/errors.h"

#include <cctype>
#include <limits>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Storage::StorageUtility;

/// The integer of `text` (blanks around it and a sign allowed) when it lies in [minimum, maximum].
std::optional<int64_t> ParseInteger(std::string_view text, int64_t minimum, int64_t maximum)
{
    const auto isBlank = [](char character)
    { return std::isspace(static_cast<unsigned char>(character)) != 0; };
    while (!text.empty() && isBlank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back()))
    {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
    {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    for (const char character : text)
    {
        if (std::isdigit(static_cast<unsigned char>(character)) == 0)
        {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (character - '0');
        if (magnitude > std::max(maximum, -minimum))
        {
            return std::nullopt;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < minimum || value > maximum)
    {
        return std::nullopt;
    }
    return value;
}

template <typename TVersion>
std::optional<TVersion> ParseVersion(const std::optional<std::string>& version, std::string_view expected)
{
    if (!version || version->empty())
    {
        return std::nullopt;
    }
    const std::optional<int64_t> value =
        ParseInteger(*version, std::numeric_limits<TVersion>::min(), std::numeric_limits<TVersion>::max());
    if (!value)
    {
        throw Runtime::ArgumentException("Invalid version: '" + *version + "', expected " +
                                         std::string(expected) + " value.");
    }
    return static_cast<TVersion>(*value);
}

} // namespace

void PlayerDataArguments::CheckFileNames(const std::vector<std::string>& fileNames, bool mayBeEmpty)
{
    if (fileNames.empty() && !mayBeEmpty)
    {
        throw Runtime::ArgumentException("File names cannot be null or empty.", "fileNames");
    }
    for (const std::string& name : fileNames)
    {
        if (StorageUtility::IsInvalidFileName(name))
        {
            throw Runtime::ArgumentException("File name '" + name + "' contains invalid characters.",
                                             "fileNames");
        }
    }
}

void PlayerDataArguments::CheckObjectKeys(const std::vector<std::string>& keys, bool mayBeEmpty,
                                          std::string_view emptyMessage)
{
    if (keys.empty() && !mayBeEmpty)
    {
        throw Runtime::ArgumentException(std::string(emptyMessage), "keys");
    }
    for (const std::string& key : keys)
    {
        if (StorageUtility::IsInvalidFileName(key))
        {
            throw Runtime::ArgumentException("Object key '" + key + "' is invalid.", "keys");
        }
    }
}

void PlayerDataArguments::CheckUpdates(const std::vector<Data::ObjectUpdate>& updates)
{
    if (updates.empty())
    {
        throw Runtime::ArgumentException("The updates list is empty.", "updates");
    }
    for (const Data::ObjectUpdate& update : updates)
    {
        if (StorageUtility::IsInvalidFileName(update.Key()))
        {
            throw Runtime::ArgumentException("Object key '" + update.Key() + "' is invalid.", "updates");
        }
        if (!update.DeleteObject() && !update.DataObject() &&
            update.SerializedDataObject().value_or("").empty())
        {
            throw Runtime::ArgumentException(
                "Object data for key '" + update.Key() +
                    "' is missing, either DataObject or SerializedDataObject must be "
                    "provided.",
                "updates");
        }
    }
}

std::optional<int32_t> PlayerDataArguments::ParseProfileVersion(const std::optional<std::string>& version)
{
    return ParseVersion<int32_t>(version, "an integer");
}

std::optional<uint32_t> PlayerDataArguments::ParseDataVersion(const std::optional<std::string>& version)
{
    return ParseVersion<uint32_t>(version, "an unsigned integer");
}

} // namespace Dunmarrow::Corvex::PlayFab
