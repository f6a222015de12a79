#include "tools/playfab-local/loopback_address.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>

namespace PlayFabLocal
{
namespace
{

bool IsIpv4(const std::string& address, in_addr& ipv4)
{
    return inet_pton(AF_INET, address.c_str(), &ipv4) == 1;
}

bool IsIpv6(const std::string& address, in6_addr& ipv6)
{
    return inet_pton(AF_INET6, address.c_str(), &ipv6) == 1;
}

bool IsPort(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Lowercase(std::string_view text)
{
    std::string lower{text};
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

bool IsLoopbackAddress(const std::string& address)
{
    if (address == "localhost")
    {
        return true;
    }
    in_addr ipv4{};
    if (IsIpv4(address, ipv4))
    {
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    }
    in6_addr ipv6{};
    return IsIpv6(address, ipv6) && IN6_IS_ADDR_LOOPBACK(&ipv6);
}

bool IsAcceptedHost(std::string_view host, bool anyAddress)
{
    std::string address;
    std::string_view port;
    if (host.starts_with('['))
    {
        const size_t close = host.find(']');
        if (close == std::string_view::npos || (close + 1 < host.size() && host[close + 1] != ':'))
        {
            return false;
        }
        address = host.substr(1, close - 1);
        port = host.substr(std::min(close + 2, host.size()));
        in6_addr ipv6{};
        if (!IsIpv6(address, ipv6))
        {
            return false;
        }
    }
    else
    {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos && host.find(':', colon + 1) != std::string_view::npos)
        {
            return false; // an IPv6 address must be in brackets
        }
        address = Lowercase(host.substr(0, colon));
        port = colon == std::string_view::npos ? std::string_view{} : host.substr(colon + 1);
    }
    if (!IsPort(port) || address.empty())
    {
        return false;
    }
    if (IsLoopbackAddress(address))
    {
        return true;
    }
    in_addr ipv4{};
    in6_addr ipv6{};
    return anyAddress && (IsIpv4(address, ipv4) || IsIpv6(address, ipv6));
}

std::string HostForUrl(const std::string& address)
{
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

} // namespace PlayFabLocal
