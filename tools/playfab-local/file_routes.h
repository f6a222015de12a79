#pragma once

#include <string_view>

/// Paths of the backend's own upload and download locations; the rest of each path is the
/// secret token of one upload or one file.
namespace PlayFabLocal::FileRoutes
{

inline constexpr std::string_view UPLOAD_PREFIX = "/_files/upload/";
inline constexpr std::string_view DOWNLOAD_PREFIX = "/_files/download/";

} // namespace PlayFabLocal::FileRoutes
