#pragma once

namespace ProjectTarn::Corvex
{

/// Loads every settings asset the built game preloads (the framework's, purchasing's and PlayFab's)
/// from the settings folder `EngineHosts::Install` pointed at, so that a missing or damaged one stops
/// the game at start instead of being found when a service first asks. Throws
/// `Runtime::FormatException` naming the file.
void PreloadSettingsAssets();

} // namespace ProjectTarn::Corvex
