#pragma once

#include "corvex/dependency_injection/service_provider.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Dunmarrow::Corvex
{

template <typename F> struct IsStdFunction : std::false_type
{
};
template <typename R, typename... A> struct IsStdFunction<std::function<R(A...)>> : std::true_type
{
};

/// A function that creates a service from the provider, together with the type it declares to
/// create (`Object` when it declares nothing narrower). Made from any callable that takes the provider
/// and returns a `std::shared_ptr`.
class ServiceFactory
{
public:
    ServiceFactory() = default;
    ServiceFactory(std::nullptr_t) {}

    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ServiceFactory> && std::invocable<F&, IServiceProvider&>)
        ServiceFactory(F function)
    {
        using Result = std::invoke_result_t<F&, IServiceProvider&>;
        using Created = typename Result::element_type;
        if constexpr (std::is_pointer_v<F> || IsStdFunction<F>::value)
        {
            if (!static_cast<bool>(function))
            {
                return;
            }
        }
        _resultType = Runtime::TypeOf<Created>();
        _create = [function = std::move(function)](IServiceProvider& provider) mutable
        { return Runtime::Detail::ToObject(function(provider)); };
    }

    explicit operator bool() const { return static_cast<bool>(_create); }
    Runtime::ObjectPtr operator()(IServiceProvider& provider) const { return _create(provider); }
    /// The declared result type; null for an empty factory.
    Runtime::Type ResultType() const { return _resultType; }

private:
    std::function<Runtime::ObjectPtr(IServiceProvider&)> _create;
    Runtime::Type _resultType = nullptr;
};

} // namespace Dunmarrow::Corvex
