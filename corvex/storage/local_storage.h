#pragma once

#include "corvex/storage/storage_data.h"
#include "foundation/buffers/memory_pool.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Storage
{

/// The framework's key/value store of byte blocks on the device. Values are kept exactly as given.
class ILocalStorage
{
public:
    virtual ~ILocalStorage() = default;
    /// Whether a value is stored under `key`; false for an empty key.
    virtual Runtime::Task<bool> ExistsAsync(std::string_view key,
                                            Runtime::CancellationToken cancellationToken = {}) = 0;
    /// The value under `key`, in a block rented from `pool` when one is given.
    virtual Runtime::Task<StorageData> ReadAsync(std::string_view key, Buffers::IMemoryPool* pool = nullptr,
                                                 Runtime::CancellationToken cancellationToken = {}) = 0;
    /// Stores a copy of `data` under `key`; with `overwrite` false an existing value is an error.
    virtual Runtime::Task<> WriteAsync(std::string_view key, std::span<const std::byte> data,
                                       bool overwrite = true,
                                       Runtime::CancellationToken cancellationToken = {}) = 0;
    /// Removes the value under `key`; true when there was one.
    virtual Runtime::Task<bool> DeleteAsync(std::string_view key,
                                            Runtime::CancellationToken cancellationToken = {}) = 0;
    /// A "file://" address of the value's file, which is created empty when missing.
    virtual Runtime::Task<std::string> GetDataUriAsync(std::string_view key,
                                                       Runtime::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Dunmarrow::Corvex::Storage
