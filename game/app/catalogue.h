#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

namespace ProjectTarn
{

/// The resource catalogue of the game built from the assets: every folder with its templates in
/// registration order ({"folders": [{"folder", "templates": [{"name", ...}]}]}), where each minion,
/// tower, level and technology template also carries its set-up values, followed by the set-up of the
/// level, upgrade and technology managers. The game must be built (its managers need not have started).
nlohmann::ordered_json ResourceCatalogue();

/// `tarn --catalogue`: builds the game from `assetsFolder` without running it and writes the catalogue
/// to `out` as JSON. Returns the program's exit code: 0 done, 1 when the assets cannot be used (said on
/// `err`).
int PrintCatalogue(const std::string& assetsFolder, std::ostream& out, std::ostream& err);

} // namespace ProjectTarn
