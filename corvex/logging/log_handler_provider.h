#pragma once

#include "corvex/logging/log_handler_info.h"
#include "runtime/type_info.h"

namespace Dunmarrow::Corvex::Logging
{

/// Supplies one log handler to the logger factory, which asks every provider once.
class ILogHandlerProvider
{
public:
    virtual ~ILogHandlerProvider() = default;
    virtual LogHandlerInfo CreateLogHandler() = 0;
};

/// Supplies the engine's default log output.
class EngineLogHandlerProvider final : public Runtime::Object, public ILogHandlerProvider
{
public:
    using RuntimeType =
        Runtime::TypeDescription<EngineLogHandlerProvider, Runtime::Bases<ILogHandlerProvider>>;

    EngineLogHandlerProvider(bool enableRichText, std::string tagFormat, std::optional<LogColor> tagColor);
    LogHandlerInfo CreateLogHandler() override;

private:
    bool _enableRichText;
    std::string _tagFormat;
    std::optional<LogColor> _tagColor;
};

} // namespace Dunmarrow::Corvex::Logging
