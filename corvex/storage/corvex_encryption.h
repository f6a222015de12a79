#pragma once

#include <cstddef>
#include <span>

namespace Dunmarrow::Corvex::Storage
{

/// A declared contract for a storage encryption key; nothing implements or reads it yet.
class ICorvexEncryption
{
public:
    virtual ~ICorvexEncryption() = default;
    virtual std::span<const std::byte> EncryptionKey() const = 0;
};

} // namespace Dunmarrow::Corvex::Storage
