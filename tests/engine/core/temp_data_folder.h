#pragma once

#include "engine/core/application.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace EngineTests
{

/// A fresh player data folder for one test, configured as the application's and removed afterwards.
class TempDataFolder
{
public:
    explicit TempDataFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() / ("tarn-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(_path);
        Use();
    }
    ~TempDataFolder() { std::filesystem::remove_all(_path); }

    /// Configures the folder again (as a new run of the program would).
    void Use() const
    {
        Engine::ApplicationInfo info;
        info.dataPath = _path.string();
        info.assetsPath = std::string(TARN_SOURCE_DIR) + "/assets";
        Engine::Application::Configure(info);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace EngineTests
