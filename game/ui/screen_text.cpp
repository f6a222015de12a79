#include "game/ui/screen_text.h"

#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"

#include <charconv>
#include <cstdio>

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
    // One pass over the pattern, so that a value holding "{1}" is not read as a placeholder again.
    std::string text;
    for (size_t at = 0; at < pattern.size();)
    {
        const size_t close = pattern[at] == '{' ? pattern.find('}', at) : std::string::npos;
        size_t index = values.size();
        if (close != std::string::npos)
        {
            const auto [stop, error] =
                std::from_chars(pattern.data() + at + 1, pattern.data() + close, index);
            if (error != std::errc() || stop != pattern.data() + close)
            {
                index = values.size();
            }
        }
        if (index < values.size())
        {
            text += values.begin()[index];
            at = close + 1;
        }
        else
        {
            text += pattern[at++];
        }
    }
    return text;
}

std::string CountText(int64_t count, int64_t total)
{
    return FormatText("{0}/{1}", {std::to_string(count), std::to_string(total)});
}

std::string GeneralNumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", value);
    return text;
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
