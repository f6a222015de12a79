#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/dependency_injection/service_collection.h"

#include <string>
#include <vector>

namespace Dunmarrow::Corvex
{

/// Registers `HttpDateTime` as `ICorvexTime`, built on first request with the container's logger factory
/// and the default source addresses of `CorvexDefaults`.
void AddHttpTime(IServiceCollection& services);
/// The same with `sourceUrls`, in order.
void AddHttpTime(IServiceCollection& services, std::vector<std::string> sourceUrls);

/// Services step: `ICorvexTime` is the shared `LocalSystemTime`.
ICorvexBuilder& UseLocalSystemTime(ICorvexBuilder& builder);
/// Services step: `AddHttpTime` with the default source addresses.
ICorvexBuilder& UseHttpTime(ICorvexBuilder& builder);
/// Services step: `AddHttpTime` with `sourceUrls`, in order.
ICorvexBuilder& UseHttpTime(ICorvexBuilder& builder, std::vector<std::string> sourceUrls);

} // namespace Dunmarrow::Corvex
