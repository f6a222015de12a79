#pragma once

#include <string>
#include <vector>

namespace Runtime
{

/// The folder holding the running program's executable; empty when the system does not say.
std::string ProgramFolder();

/// Where the programs of this tree (`tarn`, `tarn-backend`) find the data they ship with, never the
/// working folder: $TARN_ASSETS_DIR when set; else "<prefix>/share/tarn" for a program installed in
/// "<prefix>/bin"; else, for a program inside its build tree, the source tree's "assets".
struct ProgramAssets
{
    /// The folder found; empty when there is none.
    std::string folder;
    /// The places looked at, in order, for a message when none holds the assets.
    std::vector<std::string> searched;

    /// Finds the assets of the running program. A folder counts when it holds the file `marker`
    /// (relative to it), or when it exists if `marker` is empty; the folder $TARN_ASSETS_DIR names
    /// counts as it is, so that a wrong one is reported rather than passed over.
    static ProgramAssets Find(const std::string& marker = {});
};

} // namespace Runtime
