#pragma once

#include "tools/playfab-local/session_registry.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>

namespace PlayFabLocal
{

/// The text of a string field; empty when it is absent or null.
std::string TextField(const nlohmann::json& request, std::string_view field);

/// The text of a string field that must be present and not empty; throws InvalidParams naming it.
std::string RequireTextField(const nlohmann::json& request, const std::string& field);

/// A member of a JSON object, or null when it is absent; a null member counts as absent
/// throughout, as the service's model binding treats it.
const nlohmann::json& Member(const nlohmann::json& object, std::string_view field);

/// A member converted to T, or `fallback` when it is absent or null.
template <class T> T FieldOr(const nlohmann::json& object, std::string_view field, T fallback)
{
    const nlohmann::json& member = Member(object, field);
    return member.is_null() ? fallback : member.get<T>();
}

/// Whether a Keys filter (a JSON array, or absent for every key) lets `key` through.
bool IsSelected(const nlohmann::json& keys, const std::string& key);

/// The entries of `data` that a Keys filter lets through.
nlohmann::json SelectKeys(const std::map<std::string, std::string>& data, const nlohmann::json& keys);

/// The caller's entity in the service's EntityKey shape.
nlohmann::json EntityKeyJson(const Caller& caller);

} // namespace PlayFabLocal
