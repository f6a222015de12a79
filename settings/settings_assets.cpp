#include "settings/settings_assets.h"

#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace Dunmarrow::Settings
{

namespace
{

std::optional<std::string>& ConfiguredDirectory()
{
    static std::optional<std::string> s_directory;
    return s_directory;
}

} // namespace

void SettingsAssets::SetAssetsDirectory(std::string directory)
{
    ConfiguredDirectory() = std::move(directory);
}

std::string SettingsAssets::AssetsDirectory()
{
    if (ConfiguredDirectory().has_value())
    {
        return *ConfiguredDirectory();
    }
    const char* fromEnvironment = std::getenv("TARN_ASSETS_DIR");
    return fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "assets";
}

std::string SettingsAssets::AssetPath(std::string_view relativeFilePath)
{
    return (std::filesystem::path(AssetsDirectory()) / "settings" / (std::string(relativeFilePath) + ".json"))
        .string();
}

bool SettingsAssets::TryRead(std::string_view relativeFilePath,
                             const std::function<void(const nlohmann::json&)>& read)
{
    const std::string path = AssetPath(relativeFilePath);
    std::ifstream file(path);
    if (!file.is_open())
    {
        return false;
    }
    try
    {
        read(nlohmann::json::parse(file));
    }
    catch (const nlohmann::json::exception& error)
    {
        throw Runtime::FormatException("The settings asset '" + path + "' cannot be read: " + error.what());
    }
    catch (const Runtime::FormatException& error)
    {
        throw Runtime::FormatException("The settings asset '" + path +
                                       "' cannot be read: " + error.Message());
    }
    return true;
}

} // namespace Dunmarrow::Settings
