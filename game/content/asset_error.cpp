#include "game/content/asset_error.h"

#include <utility>

namespace Content
{

AssetError::AssetError(std::string file, std::string field, std::string_view problem)
    : Runtime::FormatException("Game assets: " + file + ": " + std::string(problem)), _file(std::move(file)),
      _field(std::move(field))
{
}

} // namespace Content
