#include "engine/device/device.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sys/utsname.h>

namespace Engine
{
namespace
{
constexpr const char* ID_FILE = "device_id.txt";
constexpr size_t ID_LENGTH = 32;

std::string FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
    {
        line.pop_back();
    }
    return line;
}

bool IsIdentifier(const std::string& text)
{
    return text.size() == ID_LENGTH && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewIdentifier()
{
    std::random_device entropy;
    std::string id;
    char digits[9];
    while (id.size() < ID_LENGTH)
    {
        std::snprintf(digits, sizeof(digits), "%08x", static_cast<unsigned>(entropy()));
        id += digits;
    }
    return id.substr(0, ID_LENGTH);
}

std::string OsReleaseName()
{
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line))
    {
        if (line.starts_with("PRETTY_NAME="))
        {
            std::string value = line.substr(12);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}
} // namespace

std::string Device::UniqueIdentifier()
{
    static std::string cachedFor;
    static std::string cached;
    const std::string path = Application::PersistentDataPath() + "/" + ID_FILE;
    if (cachedFor == path)
    {
        return cached;
    }
    std::string id = FirstLine(path);
    if (!IsIdentifier(id))
    {
        id = NewIdentifier();
        std::ofstream file(path, std::ios::trunc);
        file << id << '\n';
        if (!file)
        {
            Log::Error("Device: cannot keep the device identifier in " + path);
        }
    }
    cachedFor = path;
    cached = id;
    return id;
}

std::string Device::Model()
{
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty())
    {
        return product;
    }
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string("unknown");
}

std::string Device::OperatingSystem()
{
    utsname system{};
    const std::string kernel =
        uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : std::string();
    const std::string release = OsReleaseName();
    if (release.empty())
    {
        return kernel.empty() ? Application::Platform() : kernel;
    }
    return kernel.empty() ? release : release + ", " + kernel;
}

} // namespace Engine
