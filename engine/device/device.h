#pragma once

#include <string>

namespace Engine
{

/// Facts about the machine the game runs on.
class Device
{
public:
    /// A stable identifier of this device: 32 hex digits made at random once and kept in the player's
    /// data folder ("device_id.txt"); the same for every later run with that folder.
    static std::string UniqueIdentifier();
    /// The machine's model as the system names it (e.g. "ThinkPad X1 Carbon"), or its architecture.
    static std::string Model();
    /// The operating system with its version (e.g. "Debian GNU/Linux 12 (bookworm), Linux 6.1.0").
    static std::string OperatingSystem();
};

} // namespace Engine
