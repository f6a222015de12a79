#include "foundation/buffers/data_writer.h"

#include "runtime/errors.h"

#include <algorithm>
#include <string>

namespace Dunmarrow::Buffers
{

int DataWriter::WriteDecimal(const Decimal& value)
{
    return Write(16,
                 [&value](std::byte* destination)
                 {
                     LittleEndian::Store(destination, value.flags);
                     LittleEndian::Store(destination + 4, value.hi);
                     LittleEndian::Store(destination + 8, value.lo);
                     LittleEndian::Store(destination + 12, value.mid);
                 });
}

int DataWriter::WriteBytes(std::span<const std::byte> bytes)
{
    const int count = static_cast<int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), BeginWrite(count).begin());
    EndWrite(count);
    return count;
}

void DataWriter::ThrowNegativeSize(const char* paramName)
{
    throw Runtime::ArgumentException(std::string(paramName) + " cannot be negative.", paramName);
}

} // namespace Dunmarrow::Buffers
