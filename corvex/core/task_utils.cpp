#include "corvex/core/task_utils.h"

namespace Dunmarrow::Corvex
{

Runtime::CancellationToken
TaskUtils::AddTimeout(const Runtime::CancellationToken& cancellationToken, Runtime::TimeSpan timeout,
                      std::optional<Runtime::CancellationTokenSource>& timeoutSource)
{
    timeoutSource.reset();
    if (timeout <= Runtime::TimeSpan::Zero())
    {
        return cancellationToken;
    }
    Runtime::CancellationTokenSource source;
    source.CancelAfter(timeout);
    timeoutSource = source;
    if (!cancellationToken.CanBeCanceled())
    {
        return source.Token();
    }
    const Runtime::CancellationTokenSource linked =
        Runtime::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken, source.Token()});
    // Captures only the timeout source: a registration that held its own source would keep it alive
    // for as long as it never fires.
    linked.Token().Register([source] { source.Dispose(); });
    return linked.Token();
}

Runtime::CancellationTokenSource TaskUtils::AddLinkedSource(Runtime::CancellationToken& cancellationToken)
{
    const Runtime::CancellationTokenSource source =
        cancellationToken.CanBeCanceled()
            ? Runtime::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken})
            : Runtime::CancellationTokenSource();
    cancellationToken = source.Token();
    return source;
}

} // namespace Dunmarrow::Corvex
