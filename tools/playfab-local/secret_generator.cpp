#include "tools/playfab-local/secret_generator.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <random>

namespace PlayFabLocal
{

std::string RandomHex(std::size_t bytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    // std::random_device with this token reads the kernel's CSPRNG; one instance is shared
    // because opening it per call is slow and it is not safe to use from several threads.
    static std::random_device s_device{"/dev/urandom"};
    static std::mutex s_mutex;
    std::string text;
    text.reserve(bytes * 2);
    std::lock_guard lock{s_mutex};
    while (text.size() < bytes * 2)
    {
        auto word = s_device();
        for (int nibble = 0; nibble < 8 && text.size() < bytes * 2; ++nibble, word >>= 4)
        {
            text.push_back(DIGITS[word & 0xF]);
        }
    }
    return text;
}

std::string NewAccountId()
{
    std::string id = RandomHex(8);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
    return id;
}

std::string NewEventId()
{
    return RandomHex(16);
}

} // namespace PlayFabLocal
