#pragma once

#include "runtime/object.h"

#include <memory>

namespace Dunmarrow::Settings
{

/// The editing tools' access to a settings asset; the game itself never uses it.
class IPersistentManager
{
public:
    virtual ~IPersistentManager() = default;
    virtual std::shared_ptr<Runtime::Object> GetInstance(bool createIfNotExists) = 0;
    virtual void Save() = 0;
};

} // namespace Dunmarrow::Settings
