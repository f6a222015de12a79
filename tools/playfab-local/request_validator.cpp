#include "tools/playfab-local/request_validator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace PlayFabLocal
{
namespace
{

struct IntegerRange
{
    std::string_view kind;
    double minimum;
    double maximum;
};

constexpr IntegerRange INTEGER_RANGES[] = {
    {"int16", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()},
    {"uint16", 0, std::numeric_limits<std::uint16_t>::max()},
    {"int32", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {"uint32", 0, std::numeric_limits<std::uint32_t>::max()},
    {"int64", static_cast<double>(std::numeric_limits<std::int64_t>::min()),
     static_cast<double>(std::numeric_limits<std::int64_t>::max())},
    {"uint64", 0, static_cast<double>(std::numeric_limits<std::uint64_t>::max())},
};

const IntegerRange* FindIntegerRange(std::string_view kind)
{
    for (const auto& range : INTEGER_RANGES)
    {
        if (range.kind == kind)
        {
            return &range;
        }
    }
    return nullptr;
}

std::string Join(const std::vector<std::string>& values)
{
    std::string text;
    for (const auto& value : values)
    {
        text += (text.empty() ? "" : ", ") + value;
    }
    return text;
}

void Add(ErrorDetails& details, const std::string& path, std::string problem)
{
    details[path].push_back(std::move(problem));
}

} // namespace

ErrorDetails RequestValidator::Validate(const std::string& typeName, const nlohmann::json& body) const
{
    ErrorDetails details;
    ValidateObject(typeName, body, "", details);
    return details;
}

void RequestValidator::ValidateObject(const std::string& typeName, const nlohmann::json& value,
                                      const std::string& prefix, ErrorDetails& details) const
{
    const auto* fields = _table.FindType(typeName);
    if (fields == nullptr)
    {
        return;
    }
    for (const auto& field : *fields)
    {
        const std::string path = prefix + field.name;
        const auto found = value.find(field.name);
        if (found == value.end() || found->is_null())
        {
            if (field.required)
            {
                Add(details, path, "The " + field.name + " field is required.");
            }
            continue;
        }
        ValidateField(field, *found, path, details);
    }
}

void RequestValidator::ValidateField(const ApiField& field, const nlohmann::json& value,
                                     const std::string& path, ErrorDetails& details) const
{
    switch (field.collection)
    {
    case FieldCollection::Array:
        if (!value.is_array())
        {
            Add(details, path, "The field " + field.name + " must be an array.");
            return;
        }
        for (std::size_t index = 0; index < value.size(); ++index)
        {
            if (!value[index].is_null())
            {
                ValidateScalar(field, value[index], path + "[" + std::to_string(index) + "]", details);
            }
        }
        return;
    case FieldCollection::Map:
        if (!value.is_object())
        {
            Add(details, path, "The field " + field.name + " must be an object.");
            return;
        }
        // A null entry of a map is how a caller asks to remove that key, so it passes.
        for (const auto& [key, element] : value.items())
        {
            if (!element.is_null())
            {
                ValidateScalar(field, element, path + "[" + key + "]", details);
            }
        }
        return;
    case FieldCollection::None:
        ValidateScalar(field, value, path, details);
        return;
    }
}

void RequestValidator::ValidateScalar(const ApiField& field, const nlohmann::json& value,
                                      const std::string& path, ErrorDetails& details) const
{
    switch (field.type)
    {
    case FieldType::Any:
        return;
    case FieldType::Boolean:
        if (!value.is_boolean())
        {
            Add(details, path, "The field " + field.name + " must be a boolean.");
        }
        return;
    case FieldType::String:
        if (!value.is_string())
        {
            Add(details, path, "The field " + field.name + " must be a string.");
        }
        else if (!field.enumValues.empty() && std::find(field.enumValues.begin(), field.enumValues.end(),
                                                        value.get<std::string>()) == field.enumValues.end())
        {
            Add(details, path,
                "The field " + field.name + " must be one of: " + Join(field.enumValues) + ".");
        }
        return;
    case FieldType::Number:
        if (!value.is_number())
        {
            Add(details, path, "The field " + field.name + " must be a number.");
            return;
        }
        if (const auto* range = FindIntegerRange(field.numberKind))
        {
            const double number = value.get<double>();
            if (!value.is_number_integer())
            {
                Add(details, path, "The field " + field.name + " must be an integer.");
            }
            else if (number < range->minimum || number > range->maximum)
            {
                Add(details, path,
                    "The field " + field.name + " is out of range for " + field.numberKind + ".");
            }
        }
        return;
    case FieldType::Object:
        if (!value.is_object())
        {
            Add(details, path, "The field " + field.name + " must be an object.");
            return;
        }
        ValidateObject(field.className, value, path + ".", details);
        return;
    }
}

} // namespace PlayFabLocal
