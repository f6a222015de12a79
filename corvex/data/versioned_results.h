#pragma once

#include "corvex/data/file_metadata.h"
#include "corvex/data/object_data.h"
#include "corvex/data/object_update.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// Base of the player data results: the data version after the operation, when the backend has one.
class VersionedOperationResult
{
public:
    /// The data version after the operation; absent for a text that was absent, empty or only blanks.
    const std::optional<std::string>& Version() const { return _version; }

protected:
    explicit VersionedOperationResult(std::optional<std::string> version);
    ~VersionedOperationResult() = default;
    VersionedOperationResult(const VersionedOperationResult&) = default;
    VersionedOperationResult& operator=(const VersionedOperationResult&) = default;

private:
    std::optional<std::string> _version;
};

namespace Detail
{
/// A versioned result with one list of items; each result names the list after what it holds.
template <typename TItem> class VersionedListResult : public VersionedOperationResult
{
public:
    VersionedListResult(std::vector<TItem> items, std::optional<std::string> version)
        : VersionedOperationResult(std::move(version)), _items(std::move(items))
    {
    }

protected:
    const std::vector<TItem>& Items() const { return _items; }

private:
    std::vector<TItem> _items;
};
} // namespace Detail

/// The objects that were read.
class GetObjectsResult final : public Detail::VersionedListResult<ObjectData>
{
public:
    using VersionedListResult::VersionedListResult;
    const std::vector<ObjectData>& Objects() const { return Items(); }
};

/// What happened to each requested change.
class UpdateObjectsResult final : public Detail::VersionedListResult<ObjectUpdateResult>
{
public:
    using VersionedListResult::VersionedListResult;
    const std::vector<ObjectUpdateResult>& Results() const { return Items(); }
};

/// The player's files.
class GetFilesResult final : public Detail::VersionedListResult<FileMetadata>
{
public:
    using VersionedListResult::VersionedListResult;
    const std::vector<FileMetadata>& Files() const { return Items(); }
};

/// Where each file of a begun upload goes.
class BeginFileUploadsResult final : public Detail::VersionedListResult<FileUploadLocation>
{
public:
    using VersionedListResult::VersionedListResult;
    const std::vector<FileUploadLocation>& UploadLocations() const { return Items(); }
};

/// The files an upload committed.
class EndFileUploadsResult final : public Detail::VersionedListResult<FileMetadata>
{
public:
    using VersionedListResult::VersionedListResult;
    const std::vector<FileMetadata>& Files() const { return Items(); }
};

/// The outcome of cancelling a begun upload.
class AbortFileUploadsResult final : public VersionedOperationResult
{
public:
    explicit AbortFileUploadsResult(std::optional<std::string> version)
        : VersionedOperationResult(std::move(version))
    {
    }
};

/// The outcome of deleting files.
class DeleteFilesResult final : public VersionedOperationResult
{
public:
    explicit DeleteFilesResult(std::optional<std::string> version)
        : VersionedOperationResult(std::move(version))
    {
    }
};

} // namespace Dunmarrow::Corvex::Data
