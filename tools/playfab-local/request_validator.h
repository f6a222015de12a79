#pragma once

#include "tools/playfab-local/api_table.h"
#include "tools/playfab-local/service_error.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// Checks a request body against its type in the API table the way the service's model
/// validation does: required fields present, JSON kinds, integer ranges, enumeration texts, and
/// the same for nested objects and the elements of arrays and maps. A JSON null counts as absent;
/// fields the type does not name are ignored.
class RequestValidator
{
public:
    explicit RequestValidator(const ApiTable& table) : _table(table) {}

    /// Every problem found, by field path; empty when the body is acceptable.
    ErrorDetails Validate(const std::string& typeName, const nlohmann::json& body) const;

private:
    void ValidateObject(const std::string& typeName, const nlohmann::json& value, const std::string& prefix,
                        ErrorDetails& details) const;
    void ValidateField(const ApiField& field, const nlohmann::json& value, const std::string& path,
                       ErrorDetails& details) const;
    void ValidateScalar(const ApiField& field, const nlohmann::json& value, const std::string& path,
                        ErrorDetails& details) const;

    const ApiTable& _table;
};

} // namespace PlayFabLocal
