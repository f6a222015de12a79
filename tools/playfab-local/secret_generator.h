#pragma once

#include <cstddef>
#include <string>

namespace PlayFabLocal
{

/// Random text of 2 × `bytes` hexadecimal digits drawn from the operating system's entropy
/// source, for tickets, tokens and ids that nobody may guess.
std::string RandomHex(std::size_t bytes);

/// A 16-digit upper-case id in the shape the service gives players and entities.
std::string NewAccountId();

/// A 32-digit lower-case id for an event.
std::string NewEventId();

} // namespace PlayFabLocal
