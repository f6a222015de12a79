#include "game/online/engine_device_info.h"

#include "engine/device/device.h"

namespace ProjectTarn::Corvex
{

std::string EngineDeviceInfo::DeviceUniqueIdentifier() const
{
    return Engine::Device::UniqueIdentifier();
}

std::string EngineDeviceInfo::DeviceModel() const
{
    return Engine::Device::Model();
}

std::string EngineDeviceInfo::OperatingSystem() const
{
    return Engine::Device::OperatingSystem();
}

} // namespace ProjectTarn::Corvex
