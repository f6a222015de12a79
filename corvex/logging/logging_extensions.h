#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/logging/log_handler_info.h"

#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Logging
{

/// Services step: the logger contract is a `DefaultLogger` over the container's logger factory.
ICorvexBuilder& UseDefaultLogger(ICorvexBuilder& builder);
/// Services step: the logger factory is a `DefaultLoggerFactory`.
ICorvexBuilder& UseDefaultLoggerFactory(ICorvexBuilder& builder);
/// Services step: the engine's default log output is a log handler, presented with these values.
ICorvexBuilder& UseEngineLogger(ICorvexBuilder& builder,
                                std::string tagFormat = "{0}: ", bool enableRichText = true,
                                std::optional<LogColor> tagColor = std::nullopt);

/// The try-add forms of the three steps above, on the collection.
void TryAddEngineLogHandlerProvider(IServiceCollection& services,
                                    std::string tagFormat = "{0}: ", bool enableRichText = true,
                                    std::optional<LogColor> tagColor = std::nullopt);
void TryAddDefaultLogger(IServiceCollection& services);
void TryAddDefaultLoggerFactory(IServiceCollection& services);

} // namespace Dunmarrow::Corvex::Logging
