#pragma once

namespace ProjectTarn
{

/// For the program's tools (catalogue, balance report), whose output is their report: the engine's
/// ordinary log lines are dropped, warnings and errors still reach standard error.
void KeepOnlyProblemsInLog();

} // namespace ProjectTarn
