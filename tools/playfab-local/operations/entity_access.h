#pragma once

#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace PlayFabLocal
{

/// The caller's entity, which must be the one the request's Entity names; throws NotAuthorized
/// otherwise, since a player may act only on their own profile.
const Caller& RequireOwnEntity(const CallContext& call);

/// Throws EntityProfileVersionMismatch when the request's `field` names a version other than
/// `current`; an absent field asks for no check.
void CheckProfileVersion(const CallContext& call, const char* field, std::int32_t current);

/// Throws InvalidParams for an object or file name that is empty or holds a character other
/// than A-Z, a-z, 0-9, '(', ')', '_', '-' and '.'.
void CheckEntityName(const std::string& name, const std::string& field);

/// The names of a request field: at least one, each checked as above, none repeated.
std::vector<std::string> RequireEntityNames(const nlohmann::json& names, const std::string& field);

/// The Entity and ProfileVersion that every entity answer carries.
nlohmann::json VersionAnswer(const Caller& caller, std::int32_t version);

} // namespace PlayFabLocal
