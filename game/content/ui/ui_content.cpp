#include "game/content/ui/ui_content.h"

#include "game/content/ui/term_table.h"
#include "game/content/ui/ui_content_check.h"
#include "game/content/ui/ui_node_parser.h"
#include "game/content/ui/ui_parse_parts.h"
#include "game/content/ui/ui_styles.h"

#include <set>

namespace Content
{
namespace
{

UiLayerDef ParseLayer(const std::string& assetsFolder, const AssetValue& path, const UiParseContext& context)
{
    const std::string file = ReadAssetPath(path);
    const AssetValue document = LoadAsset(assetsFolder, file);
    CheckKeys(document, {"sortingOrder", "node"});
    return {file, Optional(document, "sortingOrder", 0, &AssetValue::Int),
            ParseUiNode(document["node"], context)};
}

UiScreenDef ParseScreen(const std::string& assetsFolder, const AssetValue& path,
                        const UiParseContext& context)
{
    const std::string file = ReadAssetPath(path);
    const AssetValue document = LoadAsset(assetsFolder, file);
    CheckKeys(document, {"slot", "node", "templates"});
    UiScreenDef screen{file, document["slot"].String(), ParseUiNode(document["node"], context), {}, document};
    if (const std::optional<AssetValue> templates = document.Find("templates"))
    {
        for (const AssetValue& item : templates->Items())
        {
            screen.templates.push_back(ParseUiNode(item, context));
        }
    }
    return screen;
}

} // namespace

UiContent LoadUiContent(const std::string& assetsFolder, const UiComponentTypes& types)
{
    const AssetValue index = LoadAsset(assetsFolder, UI_INDEX_FILE);
    CheckKeys(index, {"referenceResolution", "styles", "layer", "screens"});
    const Engine::Vector2 reference = index["referenceResolution"].Vector2();
    if (reference.x <= 0.0f || reference.y <= 0.0f)
    {
        index["referenceResolution"].Fail("must be a width and a height above 0");
    }
    const UiStyles styles(LoadAsset(assetsFolder, ReadAssetPath(index["styles"])));
    const TermTable terms = ReadTermTable(assetsFolder);
    const UiParseContext context{styles, terms};
    UiLayerDef layer = ParseLayer(assetsFolder, index["layer"], context);
    std::vector<UiScreenDef> screens;
    std::set<std::string> files;
    for (const AssetValue& path : index["screens"].Items())
    {
        if (!files.insert(path.String()).second)
        {
            path.Fail("names a screen file listed above already");
        }
        screens.push_back(ParseScreen(assetsFolder, path, context));
    }
    UiContent content{reference, std::move(layer), std::move(screens)};
    CheckUiContent(content, types);
    return content;
}

} // namespace Content
