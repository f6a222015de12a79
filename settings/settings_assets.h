#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace Dunmarrow::Settings
{

/// Where the game's settings assets are: JSON files under "<assets>/settings/", shipped with the game.
class SettingsAssets
{
public:
    /// Sets the assets folder (the program sets it from its own location).
    static void SetAssetsDirectory(std::string directory);
    /// The assets folder: as set, else the environment variable TARN_ASSETS_DIR, else "assets".
    static std::string AssetsDirectory();
    /// "<assets>/settings/<relativeFilePath>.json".
    static std::string AssetPath(std::string_view relativeFilePath);
    /// Reads the asset file and hands its JSON to `read`; false when there is no such file. An
    /// unreadable file or a value `read` rejects throws `FormatException` naming the file.
    static bool TryRead(std::string_view relativeFilePath,
                        const std::function<void(const nlohmann::json&)>& read);
};

} // namespace Dunmarrow::Settings
