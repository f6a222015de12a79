#pragma once

#include "runtime/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// One language of the term table: its name ("English", "Chinese (Simplified)") and code ("en",
/// "zh-Hans").
struct Language
{
    std::string name;
    std::string code;
};

/// The term table and the current language. The table is JSON (assets/localization/terms.json):
///
///     { "languages": [ {"name": "English", "code": "en"}, ... ],
///       "terms": { "ToastTextGetHuman": { "en": "...", "zh-Hans": "..." }, ... },
///       "parts": [ "ui/battle_hud.json", ... ] }
///
/// Each part (a path from the table's folder) holds more "terms"; a term may be given only once.
/// The current language is kept across runs in the player's data folder ("language.txt").
/// "{0}" in a text is left for the caller to replace.
class Localization
{
public:
    /// Loads the table and its parts from a file; false when one cannot be read or a term is given
    /// twice, keeping the previous table. Why goes to `error` when given, else to the log.
    static bool LoadTable(const std::string& path, std::string* error = nullptr);
    /// Loads the table from JSON text (without parts); `source` names it in messages.
    static bool LoadTableText(std::string_view json, std::string_view source, std::string* error = nullptr);
    /// assets/localization/terms.json under the application's assets folder.
    static std::string DefaultTablePath();

    /// The text of `term` in the current language; an empty text (logged once per term and
    /// language) when the table has none.
    static std::string GetTranslation(std::string_view term);
    static bool HasTerm(std::string_view term);

    /// The current language's name; the saved choice, else the first language of the table.
    static std::string CurrentLanguage();
    /// Sets the current language by name or code and keeps it for the next runs; false (logged) for a
    /// language the table does not have.
    static bool SetCurrentLanguage(std::string_view nameOrCode);
    static const std::vector<Language>& Languages();

    /// Raised after the current language changed.
    static Runtime::Event<>& LanguageChanged();
};

} // namespace Engine
