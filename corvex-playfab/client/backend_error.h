#pragma once

#include "corvex-playfab/client/backend_error_code.h"
#include "corvex-playfab/client/wire_json.h"

#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{

/// Why a backend call failed: the backend's error answer, or the client's own verdict when no usable
/// answer came (see `BackendClient` for the codes the client raises). Holds no credentials.
struct BackendError
{
    /// The operation's path, "/Client/GetTitleData".
    std::string ApiEndpoint;
    /// The HTTP status the answer reported ("code"); 0 when no HTTP answer came.
    int HttpCode = 0;
    /// The HTTP status text the answer reported ("status"), such as "BadRequest".
    std::string HttpStatus;
    /// The backend's numeric error code ("errorCode").
    BackendErrorCode Error = BackendErrorCode::Success;
    /// The name of that code ("error"), such as "AccountNotFound".
    std::string ErrorName;
    /// The backend's message ("errorMessage").
    std::string ErrorMessage;
    /// Field name to messages about it ("errorDetails"), in the order the answer gave them.
    Backend::JsonMap<std::vector<std::string>> ErrorDetails;

    /// Several lines for the debug log: the operation, the code and its name, the HTTP status and the
    /// message, then one line per detail message.
    std::string GenerateErrorReport() const;
};

} // namespace Dunmarrow::Corvex::PlayFab
