#pragma once

#include "corvex/logging/log_type.h"

namespace Dunmarrow::Corvex::Logging
{

/// The master switch and level filter of a logger that keeps them itself: `Interface` is `ILogger` or
/// `IDebugLogger`. Logging starts enabled with the filter given at construction.
template <class Interface> class SwitchedLogger : public Interface
{
public:
    bool LogEnabled() const override { return _logEnabled; }
    void SetLogEnabled(bool enabled) override { _logEnabled = enabled; }
    LogType FilterLogType() const override { return _filterLogType; }
    void SetFilterLogType(LogType type) override { _filterLogType = type; }
    bool IsLogTypeAllowed(LogType type) const override { return IsLogTypeAllowedBy(_filterLogType, type); }

protected:
    explicit SwitchedLogger(LogType filterLogType = LogType::Log) : _filterLogType(filterLogType) {}

private:
    bool _logEnabled = true;
    LogType _filterLogType;
};

} // namespace Dunmarrow::Corvex::Logging
