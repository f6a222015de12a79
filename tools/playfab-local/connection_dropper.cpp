#include "tools/playfab-local/connection_dropper.h"

#include <arpa/inet.h>
#include <charconv>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>

namespace PlayFabLocal
{
namespace
{

struct Endpoint
{
    std::string address;
    int port = -1;
};

Endpoint Describe(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text);
        return {text, ntohs(ipv4.sin_port)};
    }
    if (address.ss_family == AF_INET6)
    {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &ipv6.sin6_addr, text, sizeof text);
        return {text, ntohs(ipv6.sin6_port)};
    }
    return {};
}

bool Matches(int descriptor, const httplib::Request& request)
{
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localLength = sizeof local;
    socklen_t remoteLength = sizeof remote;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&remote), &remoteLength) != 0)
    {
        return false;
    }
    const Endpoint localEnd = Describe(local);
    const Endpoint remoteEnd = Describe(remote);
    return localEnd.port == request.local_port && remoteEnd.port == request.remote_port &&
           localEnd.address == request.local_addr && remoteEnd.address == request.remote_addr;
}

} // namespace

bool DropConnection(const httplib::Request& request)
{
    // The HTTP library keeps the socket of a request to itself; the one whose two ends are the
    // request's addresses is found among the process's descriptors.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator{"/proc/self/fd", error})
    {
        int descriptor = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), descriptor).ec != std::errc{})
        {
            continue;
        }
        struct stat status
        {
        };
        if (fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode) && Matches(descriptor, request))
        {
            return shutdown(descriptor, SHUT_RDWR) == 0;
        }
    }
    return false;
}

} // namespace PlayFabLocal
