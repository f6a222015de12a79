#include "corvex/logging/log_handler_info.h"

#include "corvex/hosting/corvex_engine.h"
#include "corvex/logging/composite_format.h"
#include "runtime/errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Dunmarrow::Corvex::Logging
{

namespace
{

std::string HexChannel(float channel)
{
    const long value = std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    char text[3];
    std::snprintf(text, sizeof(text), "%02X", static_cast<unsigned>(value));
    return text;
}

} // namespace

LogHandlerInfo::LogHandlerInfo(std::shared_ptr<ILogHandler> handler, bool supportsRichText,
                               std::string tagFormat, std::optional<LogColor> tagColor)
    : _handler(std::move(handler)), _supportsRichText(supportsRichText), _tagFormat(std::move(tagFormat)),
      _tagColor(tagColor)
{
}

std::string LogHandlerInfo::FormatRichTextTag(std::string_view tag) const
{
    if (tag.empty())
    {
        return {};
    }
    std::string text(tag);
    if (!_tagFormat.empty())
    {
        try
        {
            const std::array<std::string, 1> arguments{text};
            text = CompositeFormat(_tagFormat, arguments);
        }
        catch (const Runtime::FormatException&)
        {
            text = std::string(tag);
        }
    }
    if (!_supportsRichText || !CorvexEngine::Host().IsEditor())
    {
        return text;
    }
    if (!_tagColor.has_value())
    {
        return "<b>" + text + "</b>";
    }
    return "<b><color=#" + HexChannel(_tagColor->r) + HexChannel(_tagColor->g) + HexChannel(_tagColor->b) +
           ">" + text + "</color></b>";
}

} // namespace Dunmarrow::Corvex::Logging
