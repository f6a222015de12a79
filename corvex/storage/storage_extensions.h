#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/dependency_injection/service_collection.h"

namespace Dunmarrow::Corvex::Storage
{

/// Services step: `AddLocalFileStorage`, with encryption on exactly in the production environment.
ICorvexBuilder& UseLocalFileStorage(ICorvexBuilder& builder);
/// Registers `ILocalStorage` as a `LocalFileStorage` made on first request from the container's
/// environment and logger factory.
void AddLocalFileStorage(IServiceCollection& services, bool useEncryption);
/// The same, only when `ILocalStorage` has no registration yet.
void TryAddLocalFileStorage(IServiceCollection& services, bool useEncryption);

} // namespace Dunmarrow::Corvex::Storage
