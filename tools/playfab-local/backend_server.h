#pragma once

#include <httplib.h>

#include <sys/socket.h>

namespace PlayFabLocal
{

/// The backend's HTTP server. The HTTP library listens with room for 5 connections that are not
/// accepted yet; in a burst of connections beyond that, the system drops the connection requests
/// and each client tries again only a second later.
class BackendServer final : public httplib::Server
{
public:
    /// Gives the bound socket room for as many waiting connections as the system allows.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

} // namespace PlayFabLocal
