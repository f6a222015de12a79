#include "engine/device/device.h"
#include "tests/engine/core/temp_data_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace EngineTests
{
namespace
{
TEST(DeviceTest, TheIdentifierIsMadeOnceAndKeptInTheDataFolder)
{
    TempDataFolder folder("device");
    const std::string id = Engine::Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Engine::Device::UniqueIdentifier(), id);
    std::ifstream kept(folder.Path() / "device_id.txt");
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, id);

    TempDataFolder other("device-other");
    EXPECT_NE(Engine::Device::UniqueIdentifier(), id);
}

TEST(DeviceTest, ModelAndSystemAreNamed)
{
    EXPECT_FALSE(Engine::Device::Model().empty());
    EXPECT_FALSE(Engine::Device::OperatingSystem().empty());
}

} // namespace
} // namespace EngineTests
