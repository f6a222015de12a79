#pragma once

#include "corvex/core/corvex_object.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex
{

/// What a host reports once its framework object is ready.
class HostInitializationEventArgs
{
public:
    HostInitializationEventArgs(std::string corvexName, std::shared_ptr<ICorvex> corvex,
                                bool isFirstTimeInitialization)
        : _corvexName(std::move(corvexName)), _corvex(std::move(corvex)),
          _isFirstTimeInitialization(isFirstTimeInitialization)
    {
    }

    const std::string& CorvexName() const { return _corvexName; }
    const std::shared_ptr<ICorvex>& Corvex() const { return _corvex; }
    /// False when the host found the object already registered by an earlier host.
    bool IsFirstTimeInitialization() const { return _isFirstTimeInitialization; }

private:
    std::string _corvexName;
    std::shared_ptr<ICorvex> _corvex;
    bool _isFirstTimeInitialization;
};

} // namespace Dunmarrow::Corvex
