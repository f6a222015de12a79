#include "runtime/program_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Runtime
{
namespace
{

namespace fs = std::filesystem;

/// Whether `path` lies inside `folder` (both made absolute and normal, without resolving links).
bool IsInside(const fs::path& path, const fs::path& folder)
{
    const fs::path normalFolder = folder.lexically_normal();
    const fs::path relative = path.lexically_normal().lexically_relative(normalFolder);
    return !normalFolder.empty() && !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::string ProgramFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

ProgramAssets ProgramAssets::Find(const std::string& marker)
{
    ProgramAssets found;
    if (const char* fromEnvironment = std::getenv("TARN_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0')
    {
        found.folder = fromEnvironment;
        found.searched.push_back(found.folder + " (TARN_ASSETS_DIR)");
        return found;
    }
    const fs::path program = ProgramFolder();
    if (program.empty())
    {
        return found;
    }
    std::vector<fs::path> candidates{(program / TARN_INSTALLED_ASSETS).lexically_normal()};
    if (IsInside(program, TARN_BUILD_TREE))
    {
        candidates.emplace_back(TARN_SOURCE_ASSETS);
    }
    for (const fs::path& candidate : candidates)
    {
        found.searched.push_back(candidate.string());
        std::error_code error;
        if (marker.empty() ? fs::is_directory(candidate, error)
                           : fs::is_regular_file(candidate / marker, error))
        {
            found.folder = candidate.string();
            break;
        }
    }
    return found;
}

} // namespace Runtime
