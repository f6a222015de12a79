#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

namespace GameTests
{

/// Every term of the shipped localisation table with its text per language code, read from the files
/// themselves (terms.json and its parts), beside the engine's own reading of them.
inline std::map<std::string, std::map<std::string, std::string>> ShippedTermTexts()
{
    const std::string folder = std::string(TARN_SOURCE_DIR) + "/assets/localization/";
    const auto read = [](const std::string& path) { return nlohmann::json::parse(std::ifstream(path)); };
    std::map<std::string, std::map<std::string, std::string>> texts;
    const auto add = [&texts](const nlohmann::json& file)
    {
        for (const auto& [term, languages] : file["terms"].items())
        {
            for (const auto& [code, text] : languages.items())
            {
                texts[term][code] = text.get<std::string>();
            }
        }
    };
    const nlohmann::json table = read(folder + "terms.json");
    add(table);
    for (const auto& part : table["parts"])
    {
        add(read(folder + part.get<std::string>()));
    }
    return texts;
}

} // namespace GameTests
