#pragma once

#include "corvex/hosting/device_info.h"

#include <string>

namespace ProjectTarn::Corvex
{

/// The framework's view of `Engine::Device`: the identifier kept in the player's data folder, the machine's
/// model and its operating system, read from the engine at each call.
class EngineDeviceInfo final : public Dunmarrow::Corvex::IDeviceInfo
{
public:
    std::string DeviceUniqueIdentifier() const override;
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
};

} // namespace ProjectTarn::Corvex
