/*
 * Models the calls that read and write the JSON objects kept on an entity. A caller names the
 * entity with an EntityKey; a read answers with a map of objects, a write with one outcome per
 * object, and both report the entity's profile version. That version ties the calls together,
 * since the number from one answer can go into the next write as its expected version. Each
 * model's Fields() pairs JSON names with member pointers, so generic wire code can walk a model
 * without knowing its type.
 */
#pragma once

#include "corvex-playfab/client/models/entity_models.h"
#include "corvex-playfab/client/wire_json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// What a write did to an object.
enum class OperationTypes
{
    Created,
    Updated,
    Deleted,
    None,
};

template <> struct EnumNames<OperationTypes>
{
    static constexpr std::string_view TYPE_NAME = "OperationTypes";
    // Entries follow the enumerator order, so Deleted has value 2 and its name sits at index 2;
    // change both lists together. A fifth name would not compile with the size at 4, but a dropped
    // one would silently leave an empty name at the end.
    static constexpr std::array<std::string_view, 4> NAMES{"Created", "Updated", "Deleted", "None"};
};

/// One object of an entity, parsed or as escaped JSON text.
struct ObjectResult
{
    // Holds the object as a JSON value, while EscapedDataObject holds it as text; either may be
    // empty, so test before reading.
    std::optional<Json> DataObject;
    std::optional<std::string> EscapedDataObject;
    std::optional<std::string> ObjectName;

    static constexpr auto Fields()
    {
        return std::tuple{Field("DataObject", &ObjectResult::DataObject),
                          Field("EscapedDataObject", &ObjectResult::EscapedDataObject),
                          Field("ObjectName", &ObjectResult::ObjectName)};
    }
};

/// One object to write or delete.
struct SetObject
{
    std::optional<Json> DataObject;
    // Has three states: unset, false and true. A delete still needs ObjectName to say which object
    // goes.
    std::optional<bool> DeleteObject;
    std::optional<std::string> EscapedDataObject;
    std::string ObjectName;

    static constexpr auto Fields()
    {
        return std::tuple{Field("DataObject", &SetObject::DataObject),
                          Field("DeleteObject", &SetObject::DeleteObject),
                          Field("EscapedDataObject", &SetObject::EscapedDataObject),
                          Field("ObjectName", &SetObject::ObjectName)};
    }
};

/// What a write did to one object.
struct SetObjectInfo
{
    std::optional<std::string> ObjectName;
    std::optional<std::string> OperationReason;
    // Empty means the answer gave no outcome, which differs from a reported OperationTypes::None.
    std::optional<OperationTypes> SetResult;

    static constexpr auto Fields()
    {
        return std::tuple{Field("ObjectName", &SetObjectInfo::ObjectName),
                          Field("OperationReason", &SetObjectInfo::OperationReason),
                          Field("SetResult", &SetObjectInfo::SetResult)};
    }
};

/// Asks for all objects of an entity.
struct GetObjectsRequest
{
    EntityKey Entity;
    // Picks which of the two forms in ObjectResult the answer uses.
    std::optional<bool> EscapeObject;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &GetObjectsRequest::Entity),
                          Field("EscapeObject", &GetObjectsRequest::EscapeObject)};
    }
};

/// An entity's objects by name and its profile version.
struct GetObjectsResponse
{
    std::optional<EntityKey> Entity;
    std::optional<JsonMap<ObjectResult>> Objects;
    int32_t ProfileVersion = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &GetObjectsResponse::Entity),
                          Field("Objects", &GetObjectsResponse::Objects),
                          Field("ProfileVersion", &GetObjectsResponse::ProfileVersion)};
    }
};

/// Writes or deletes objects of an entity.
struct SetObjectsRequest
{
    EntityKey Entity;
    // Guards against overwriting someone else's change: after a read that returned ProfileVersion
    // 7, sending 7 asks for the write only if the entity is still at 7. Unset states no
    // expectation, whereas 0 is a real value.
    std::optional<int32_t> ExpectedProfileVersion;
    std::vector<SetObject> Objects;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &SetObjectsRequest::Entity),
                          Field("ExpectedProfileVersion", &SetObjectsRequest::ExpectedProfileVersion),
                          Field("Objects", &SetObjectsRequest::Objects)};
    }
};

/// What happened to each object and the new profile version.
struct SetObjectsResponse
{
    int32_t ProfileVersion = 0;
    std::optional<std::vector<SetObjectInfo>> SetResults;

    static constexpr auto Fields()
    {
        return std::tuple{Field("ProfileVersion", &SetObjectsResponse::ProfileVersion),
                          Field("SetResults", &SetObjectsResponse::SetResults)};
    }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
