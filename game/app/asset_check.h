#pragma once

#include <string>

namespace ProjectTarn
{

/// Checks, before anything of the game is built or saved, that every asset file the game cannot do
/// without is in `assetsFolder` and holds a JSON object. Returns "" or one line naming the first file
/// that is missing or damaged and what is wrong ("Game assets: minions.json: ..."). What the files
/// say is checked by the content as it is read.
std::string CheckRequiredAssets(const std::string& assetsFolder);

} // namespace ProjectTarn
