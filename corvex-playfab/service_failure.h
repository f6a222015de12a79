#pragma once

#include "corvex-playfab/client/backend_call.h"
#include "corvex-playfab/error_extensions.h"
#include "corvex/core/corvex_object.h"
#include "runtime/task_completion_source.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// The failure callback of a service call whose backend errors all fail its task: the error's report goes
/// to `writeReport` (when given), then `source` fails through `HandleCommonErrors` with catch-all on, for
/// the framework object `corvex` names (absent once it is gone).
template <typename T>
FailureCallback FailWithCommonErrors(Runtime::TaskCompletionSource<T> source, std::weak_ptr<ICorvex> corvex,
                                     std::function<void(const std::string&)> writeReport)
{
    return [source = std::move(source), corvex = std::move(corvex),
            writeReport = std::move(writeReport)](const BackendError& error)
    {
        if (writeReport)
        {
            writeReport(error.GenerateErrorReport());
        }
        ErrorExtensions::HandleCommonErrors(error, corvex.lock(), source, true);
    };
}

} // namespace Dunmarrow::Corvex::PlayFab
