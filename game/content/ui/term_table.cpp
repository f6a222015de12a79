#include "game/content/ui/term_table.h"

#include "game/content/asset_reader.h"

namespace Content
{
namespace
{

constexpr std::string_view TERM_TABLE_FILE = "localization/terms.json";

void ReadTerms(const AssetValue& document, TermTable& table)
{
    const AssetValue terms = document["terms"];
    for (const std::string& term : terms.Keys())
    {
        const AssetValue texts = terms[term];
        if (table.terms.contains(term))
        {
            texts.Fail("gives a term that another file of the table gives too");
        }
        std::set<std::string>& languages = table.terms[term];
        for (const std::string& code : texts.Keys())
        {
            texts[code].String();
            languages.insert(code);
        }
    }
}

} // namespace

bool TermTable::IsComplete(std::string_view term) const
{
    const auto found = terms.find(term);
    if (found == terms.end())
    {
        return false;
    }
    for (const std::string& language : languages)
    {
        if (!found->second.contains(language))
        {
            return false;
        }
    }
    return true;
}

TermTable ReadTermTable(const std::string& assetsFolder)
{
    const AssetValue document = LoadAsset(assetsFolder, TERM_TABLE_FILE);
    TermTable table;
    for (const AssetValue& language : document["languages"].Items())
    {
        table.languages.push_back(language["code"].String());
    }
    ReadTerms(document, table);
    if (const std::optional<AssetValue> parts = document.Find("parts"))
    {
        for (const AssetValue& part : parts->Items())
        {
            ReadTerms(LoadAsset(assetsFolder, "localization/" + part.String()), table);
        }
    }
    return table;
}

} // namespace Content
