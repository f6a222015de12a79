#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal
{

/// The credential an operation takes: none, the session ticket (X-Authorization) or the entity
/// token (X-EntityToken).
enum class AuthKind
{
    None,
    SessionTicket,
    EntityToken,
};

/// JSON kind of a request field; `Any` takes every JSON value.
enum class FieldType
{
    String,
    Number,
    Boolean,
    Object,
    Any,
};

enum class FieldCollection
{
    None,
    Array,
    Map,
};

/// One field of a request type as the API description gives it.
struct ApiField
{
    std::string name;
    FieldType type = FieldType::Any;
    std::string numberKind; ///< "int32", "uint32", "double", ... for numbers
    std::string className;  ///< the nested type of an Object field
    FieldCollection collection = FieldCollection::None;
    bool required = false;
    std::vector<std::string> enumValues; ///< allowed texts of an enumeration, empty otherwise
};

/// One operation that the backend serves.
struct ApiOperation
{
    std::string name; ///< "LoginWithCustomID"
    std::string url;  ///< "/Client/LoginWithCustomID"
    AuthKind auth = AuthKind::None;
    std::string requestType; ///< "LoginWithCustomIDRequest"
};

/// The validation table generated from the service's API description
/// (assets/playfab-api/requests.json): operations, request types and error numbers.
class ApiTable
{
public:
    /// Reads the table file; throws Runtime::InvalidOperationException naming the file when it
    /// cannot be read or has another shape.
    static ApiTable Load(const std::string& path);
    static ApiTable FromJson(const nlohmann::json& table);

    const std::vector<ApiOperation>& Operations() const { return _operations; }
    const ApiOperation* FindOperation(std::string_view name) const;
    const ApiOperation* FindOperationByUrl(std::string_view url) const;
    const std::vector<ApiField>* FindType(std::string_view name) const;

    /// The service's number of an error name ("InvalidParams" → 1000).
    std::optional<int> ErrorCode(std::string_view errorName) const;

private:
    std::vector<ApiOperation> _operations;
    std::map<std::string, std::vector<ApiField>, std::less<>> _types;
    std::map<std::string, int, std::less<>> _errors;
};

} // namespace PlayFabLocal
