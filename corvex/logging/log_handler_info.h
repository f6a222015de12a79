#pragma once

#include "corvex/logging/log_handler.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Logging
{

/// An RGBA colour with channels from 0 to 1.
struct LogColor
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

/// One log handler with the way tags are presented to it.
class LogHandlerInfo
{
public:
    LogHandlerInfo(std::shared_ptr<ILogHandler> handler, bool supportsRichText, std::string tagFormat,
                   std::optional<LogColor> tagColor);

    const std::shared_ptr<ILogHandler>& Handler() const { return _handler; }
    bool SupportsRichText() const { return _supportsRichText; }
    /// A composite format with one placeholder for the tag, such as "{0}: ".
    const std::string& TagFormat() const { return _tagFormat; }
    const std::optional<LogColor>& TagColor() const { return _tagColor; }

    /// The tag as it precedes a message for this handler: empty for no tag; formatted with
    /// `TagFormat` (the raw tag when the format is unusable); in bold, and coloured when a colour is
    /// set, for a rich-text handler inside the editor.
    std::string FormatRichTextTag(std::string_view tag) const;

private:
    std::shared_ptr<ILogHandler> _handler;
    bool _supportsRichText;
    std::string _tagFormat;
    std::optional<LogColor> _tagColor;
};

} // namespace Dunmarrow::Corvex::Logging
