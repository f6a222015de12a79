#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Content
{

/// The localisation table as the screens' checks see it: the language codes, and the languages each
/// term has a text in.
struct TermTable
{
    std::vector<std::string> languages;
    std::map<std::string, std::set<std::string>, std::less<>> terms;

    /// Whether `term` has a text in every language.
    bool IsComplete(std::string_view term) const;
};

/// Reads localization/terms.json of `assetsFolder` and its parts (see `Engine::Localization`). A file
/// that cannot be read, a malformed entry or a term given twice throws `AssetError`.
TermTable ReadTermTable(const std::string& assetsFolder);

} // namespace Content
