#pragma once

#include <string>
#include <string_view>

namespace PlayFabLocal
{

/// True for "localhost", an IPv4 address in 127.0.0.0/8 and the IPv6 address ::1, written as an
/// address (no brackets, no port).
bool IsLoopbackAddress(const std::string& address);

/// True when a request's Host header ("name", "name:port", "[v6]" or "[v6]:port") names a loopback
/// address (above); with `anyAddress`, also when it names any IPv4 or IPv6 address. Names other than
/// "localhost" are never accepted: a name is what a page that had its own name resolve to this
/// machine would send.
bool IsAcceptedHost(std::string_view host, bool anyAddress);

/// The address as it goes into a URL: IPv6 addresses in brackets.
std::string HostForUrl(const std::string& address);

} // namespace PlayFabLocal
