#include "corvex/hosting/device_info.h"

#include <utility>

namespace Dunmarrow::Corvex
{
namespace
{

std::shared_ptr<IDeviceInfo>& InstalledDeviceInfo()
{
    static std::shared_ptr<IDeviceInfo> s_info;
    return s_info;
}

} // namespace

std::shared_ptr<IDeviceInfo> CorvexDevice::Info()
{
    return InstalledDeviceInfo();
}

void CorvexDevice::SetInfo(std::shared_ptr<IDeviceInfo> info)
{
    InstalledDeviceInfo() = std::move(info);
}

} // namespace Dunmarrow::Corvex
