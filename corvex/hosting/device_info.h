#pragma once

#include <memory>
#include <string>

namespace Dunmarrow::Corvex
{

/// Facts about the device the application runs on, as the engine's device layer knows them. The engine
/// side implements it and installs it with `CorvexDevice::SetInfo` before the framework is built.
class IDeviceInfo
{
public:
    virtual ~IDeviceInfo() = default;
    /// An identifier of this installation that stays the same on every start.
    virtual std::string DeviceUniqueIdentifier() const = 0;
    /// The device's model name.
    virtual std::string DeviceModel() const = 0;
    /// The operating system with its version.
    virtual std::string OperatingSystem() const = 0;
};

/// The framework's access to the device facts of its engine.
class CorvexDevice
{
public:
    CorvexDevice() = delete;

    /// The installed device facts; null until an engine installs them (tools and tests without an engine).
    static std::shared_ptr<IDeviceInfo> Info();
    /// Installs `info`; null removes it.
    static void SetInfo(std::shared_ptr<IDeviceInfo> info);
};

} // namespace Dunmarrow::Corvex
