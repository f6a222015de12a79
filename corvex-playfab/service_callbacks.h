#pragma once

#include "runtime/errors.h"
#include "runtime/type_info.h"

#include <exception>
#include <memory>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab::Detail
{

/// A backend callback that runs `handler` with the service while it exists. A service that is gone can take
/// no answer, so the task then fails as disposed (the backend client calls back later, on its own schedule,
/// and the framework may have been disposed meanwhile).
template <typename TService, typename TSource, typename THandler>
auto WhileAlive(std::weak_ptr<TService> service, TSource source, THandler handler)
{
    return [service = std::move(service), source = std::move(source),
            handler = std::move(handler)](const auto& answer)
    {
        const std::shared_ptr<TService> alive = service.lock();
        if (alive == nullptr)
        {
            source.TrySetException(std::make_exception_ptr(
                Runtime::ObjectDisposedException(Runtime::TypeOf<TService>()->FullName())));
            return;
        }
        handler(*alive, answer);
    };
}

} // namespace Dunmarrow::Corvex::PlayFab::Detail
