#include "game/ui/screen_text.h"

#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"

namespace UI
{
namespace
{
constexpr std::string_view CLONE_SUFFIX = "(Clone)";
} // namespace

std::string Translate(std::string_view term)
{
    return Engine::Localization::GetTranslation(term);
}

std::string FormatText(std::string pattern, std::initializer_list<std::string_view> values)
{
    size_t index = 0;
    for (std::string_view value : values)
    {
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        for (size_t at = pattern.find(placeholder); at != std::string::npos;
             at = pattern.find(placeholder, at + value.size()))
        {
            pattern.replace(at, placeholder.size(), value);
        }
    }
    return pattern;
}

std::string CountText(int64_t count, int64_t total)
{
    return FormatText("{0}/{1}", {std::to_string(count), std::to_string(total)});
}

std::string TemplateName(std::string_view objectName)
{
    std::string name(objectName);
    for (size_t at = name.find(CLONE_SUFFIX); at != std::string::npos; at = name.find(CLONE_SUFFIX, at))
    {
        name.erase(at, CLONE_SUFFIX.size());
    }
    return name;
}

std::string TemplateName(const Engine::SceneObject& object)
{
    return TemplateName(object.Name());
}

} // namespace UI
