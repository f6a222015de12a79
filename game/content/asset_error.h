#pragma once

#include "runtime/errors.h"

#include <string>
#include <string_view>

namespace Content
{

/// A game asset that cannot be used, found while the game's content is read at start-up. `File()` is
/// the file's name in the assets folder ("minions.json"), `Field()` the place of the faulty value in
/// it ("minions[2].minion.mpCost"; empty when the whole file is at fault). `Message()` is one line
/// naming both: "Game assets: minions.json: The field 'minions[2].minion.mpCost' is missing."
class AssetError : public Runtime::FormatException
{
public:
    AssetError(std::string file, std::string field, std::string_view problem);
    const std::string& File() const noexcept { return _file; }
    const std::string& Field() const noexcept { return _field; }
    std::string_view TypeName() const noexcept override { return "AssetError"; }

private:
    std::string _file;
    std::string _field;
};

} // namespace Content
