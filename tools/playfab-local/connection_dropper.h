#pragma once

#include <httplib.h>

namespace PlayFabLocal
{

/// Shuts down the socket a request arrived on, so that its client sees the connection close
/// with no answer at all; false when the socket cannot be found.
bool DropConnection(const httplib::Request& request);

} // namespace PlayFabLocal
