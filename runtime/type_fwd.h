#pragma once

namespace Runtime
{

class TypeInfo;

/// A runtime type identity, absent when null. `TypeOf<T>()` always yields the same identity for one
/// type, so identities are compared as pointers.
using Type = const TypeInfo*;

/// The identity of `T` (cv-qualifiers and references ignored); defined in `type_info.h`.
template <typename T> Type TypeOf();

} // namespace Runtime
