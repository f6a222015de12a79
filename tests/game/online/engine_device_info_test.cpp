#include "corvex/hosting/device_info.h"
#include "engine/core/application.h"
#include "engine/device/device.h"
#include "tests/game/online/online_engine_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace OnlineTests
{
namespace
{

class EngineDeviceInfoTest : public OnlineEngineTest
{
};

TEST_F(EngineDeviceInfoTest, TheInstalledFactsAreTheEnginesAndTheIdentifierIsKeptInTheDataFolder)
{
    const std::shared_ptr<Dunmarrow::Corvex::IDeviceInfo> device = Dunmarrow::Corvex::CorvexDevice::Info();
    ASSERT_NE(device, nullptr);

    const std::string id = device->DeviceUniqueIdentifier();

    EXPECT_EQ(id.size(), 32U);
    EXPECT_EQ(device->DeviceUniqueIdentifier(), id);
    EXPECT_EQ(id, Engine::Device::UniqueIdentifier());
    EXPECT_EQ(device->DeviceModel(), Engine::Device::Model());
    EXPECT_EQ(device->OperatingSystem(), Engine::Device::OperatingSystem());
    // A later start of the same installation reads the identifier back from the data folder.
    std::ifstream kept(dataDir / "device_id.txt");
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, id);
}

} // namespace
} // namespace OnlineTests
