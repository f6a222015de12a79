#include "corvex/storage/storage_data.h"

#include "runtime/errors.h"

namespace Dunmarrow::Corvex::Storage
{
namespace
{

// A plain block whose release is simply freeing it.
class MemoryOwner final : public Buffers::IMemoryOwner
{
public:
    explicit MemoryOwner(std::vector<std::byte> block) : _block(std::move(block)) {}
    std::span<std::byte> Memory() override { return _block; }

private:
    std::vector<std::byte> _block;
};

} // namespace

StorageData::StorageData(std::unique_ptr<Buffers::IMemoryOwner> buffer, int length)
{
    if (!buffer)
    {
        throw Runtime::ArgumentNullException("buffer");
    }
    if (length < 0 || static_cast<size_t>(length) > buffer->Memory().size())
    {
        throw Runtime::ArgumentOutOfRangeException("length");
    }
    _buffer = std::move(buffer);
    _length = length;
}

StorageData::StorageData(std::vector<std::byte> block, int length)
    : StorageData(std::make_unique<MemoryOwner>(std::move(block)), length)
{
}

std::span<const std::byte> StorageData::Memory() const
{
    return _buffer ? _buffer->Memory().first(static_cast<size_t>(_length)) : std::span<const std::byte>();
}

void StorageData::Dispose()
{
    _buffer.reset();
    _length = 0;
}

} // namespace Dunmarrow::Corvex::Storage
