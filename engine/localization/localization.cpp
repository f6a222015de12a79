#include "engine/localization/localization.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Engine
{
namespace
{
constexpr const char* LANGUAGE_FILE = "language.txt";

struct Table
{
    std::vector<Language> languages;
    // term → language code → text
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms;
    std::string currentCode;
    bool languageRead = false;
    std::set<std::string> reported;
    Runtime::Event<> changed;
};

Table& GetTable()
{
    static Table table;
    return table;
}

const Language* FindLanguage(std::string_view nameOrCode)
{
    for (const Language& language : GetTable().languages)
    {
        if (language.name == nameOrCode || language.code == nameOrCode)
        {
            return &language;
        }
    }
    return nullptr;
}

std::string LanguageFilePath()
{
    return Application::PersistentDataPath() + "/" + LANGUAGE_FILE;
}

/// The code of the current language: the saved choice if the table has it, else the first language.
const std::string& CurrentCode()
{
    Table& table = GetTable();
    if (!table.languageRead)
    {
        table.languageRead = true;
        std::ifstream file(LanguageFilePath());
        std::string saved;
        std::getline(file, saved);
        const Language* language = FindLanguage(saved);
        table.currentCode = language != nullptr ? language->code : std::string();
    }
    if (FindLanguage(table.currentCode) == nullptr)
    {
        table.currentCode = table.languages.empty() ? std::string() : table.languages.front().code;
    }
    return table.currentCode;
}

/// Hands `why` to the caller who asked for it, else to the log.
bool TableFailed(const std::string& why, std::string* error)
{
    if (error != nullptr)
    {
        *error = why;
    }
    else
    {
        Log::Error("Localization: " + why);
    }
    return false;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path);
    if (!file)
    {
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

/// Adds the "terms" of `document` (read from `source`); a term that an earlier file gave is a fault.
void ReadTerms(const nlohmann::json& document, std::string_view source, Table& into)
{
    for (const auto& [term, texts] : document.at("terms").items())
    {
        if (into.terms.contains(term))
        {
            throw std::runtime_error("the term \"" + term + "\" of " + std::string(source) +
                                     " is given twice");
        }
        auto& byCode = into.terms[term];
        for (const auto& [code, text] : texts.items())
        {
            byCode[code] = text.get<std::string>();
        }
    }
}

/// Reads a table from `text` and puts it in use; its parts are read from `folder` (none without one).
/// False when anything is wrong, keeping the table in use; why goes to `error` when given, else to the
/// log.
bool LoadDocument(std::string_view text, std::string_view source, const std::filesystem::path* folder,
                  std::string* error)
{
    Table loaded;
    try
    {
        const nlohmann::json document = nlohmann::json::parse(text);
        for (const auto& language : document.at("languages"))
        {
            loaded.languages.push_back(
                {language.at("name").get<std::string>(), language.at("code").get<std::string>()});
        }
        ReadTerms(document, source, loaded);
        for (const auto& part : document.value("parts", nlohmann::json::array()))
        {
            if (folder == nullptr)
            {
                throw std::runtime_error("parts are read only beside a table file");
            }
            const std::string partPath = (*folder / part.get<std::string>()).string();
            std::string partText;
            if (!ReadFile(partPath, partText))
            {
                throw std::runtime_error("cannot read its part " + partPath);
            }
            ReadTerms(nlohmann::json::parse(partText), partPath, loaded);
        }
    }
    catch (const std::exception& failure)
    {
        return TableFailed("the term table " + std::string(source) + " is not valid: " + failure.what(),
                           error);
    }
    Table& table = GetTable();
    table.languages = std::move(loaded.languages);
    table.terms = std::move(loaded.terms);
    table.reported.clear();
    // The saved choice is read again against the new table's languages.
    table.languageRead = false;
    return true;
}

} // namespace

bool Localization::LoadTable(const std::string& path, std::string* error)
{
    std::string text;
    if (!ReadFile(path, text))
    {
        return TableFailed("cannot read the term table " + path, error);
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return LoadDocument(text, path, &folder, error);
}

bool Localization::LoadTableText(std::string_view json, std::string_view source, std::string* error)
{
    return LoadDocument(json, source, nullptr, error);
}

std::string Localization::DefaultTablePath()
{
    return Application::AssetsPath() + "/localization/terms.json";
}

std::string Localization::GetTranslation(std::string_view term)
{
    Table& table = GetTable();
    const std::string& code = CurrentCode();
    if (const auto found = table.terms.find(term); found != table.terms.end())
    {
        if (const auto text = found->second.find(code); text != found->second.end())
        {
            return text->second;
        }
    }
    if (table.reported.insert(code + "\n" + std::string(term)).second)
    {
        Log::Warning("Localization: no text for the term \"" + std::string(term) + "\" in " +
                     (code.empty() ? std::string("any language") : code));
    }
    return {};
}

bool Localization::HasTerm(std::string_view term)
{
    return GetTable().terms.contains(term);
}

std::string Localization::CurrentLanguage()
{
    const Language* language = FindLanguage(CurrentCode());
    return language != nullptr ? language->name : std::string();
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode)
{
    const Language* language = FindLanguage(nameOrCode);
    if (language == nullptr)
    {
        Log::Warning("Localization: the term table has no language \"" + std::string(nameOrCode) + "\"");
        return false;
    }
    Table& table = GetTable();
    const bool changed = CurrentCode() != language->code;
    table.currentCode = language->code;
    std::ofstream file(LanguageFilePath(), std::ios::trunc);
    file << language->code << '\n';
    if (!file)
    {
        Log::Error("Localization: cannot keep the language in " + LanguageFilePath());
    }
    if (changed)
    {
        table.changed.Invoke();
    }
    return true;
}

const std::vector<Language>& Localization::Languages()
{
    return GetTable().languages;
}

Runtime::Event<>& Localization::LanguageChanged()
{
    return GetTable().changed;
}

} // namespace Engine
