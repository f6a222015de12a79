#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/core/corvex_object.h"

#include <memory>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex
{

/// The process-wide registry of framework objects by name (ordinal keys), and the entry point that
/// makes builders. Entries stay for the life of the process.
class Corvex
{
public:
    /// A builder with the default steps: the default settings, the application's title id, the
    /// persistent data folder as content root, local file storage and the current platform.
    /// `createEmpty` gives a bare builder instead.
    static std::shared_ptr<ICorvexBuilder> CreateDefaultBuilder(bool createEmpty = false);
    /// The framework object registered under `name`, or null.
    static std::shared_ptr<ICorvex> Get(const std::string& name);
    static bool TryGet(const std::string& name, std::shared_ptr<ICorvex>& corvex);
    /// Registers `corvex` under `name`. Throws `ArgumentNullException` for an absent object; a name
    /// already taken logs an error to the engine's log and returns false.
    static bool Register(const std::string& name, std::shared_ptr<ICorvex> corvex);
    /// The first name registered for that very object, or nothing.
    static std::optional<std::string> GetName(const ICorvex* corvex);
};

} // namespace Dunmarrow::Corvex
