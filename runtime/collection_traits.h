#pragma once

#include <cstdint>

namespace Runtime
{

/// The five collection shapes a type can have over one element type.
enum class CollectionShape : int32_t
{
    None = 0,
    Enumerable = 1,
    List = 2,
    Collection = 3,
    ReadOnlyList = 4,
    ReadOnlyCollection = 5,
};

template <typename T> class IEnumerable;
template <typename T> class ICollection;
template <typename T> class IList;
template <typename T> class IReadOnlyCollection;
template <typename T> class IReadOnlyList;

/// Which collection shape `T` is, and over which element type (`SHAPE` is `None` for every other type).
template <typename T> struct CollectionTraits
{
    static constexpr CollectionShape SHAPE = CollectionShape::None;
};

/// The traits of one collection shape over `T`.
template <CollectionShape S, typename T> struct CollectionShapeOf
{
    static constexpr CollectionShape SHAPE = S;
    using Element = T;
};

template <typename T>
struct CollectionTraits<IEnumerable<T>> : CollectionShapeOf<CollectionShape::Enumerable, T>
{
};
template <typename T> struct CollectionTraits<IList<T>> : CollectionShapeOf<CollectionShape::List, T>
{
};
template <typename T>
struct CollectionTraits<ICollection<T>> : CollectionShapeOf<CollectionShape::Collection, T>
{
};
template <typename T>
struct CollectionTraits<IReadOnlyList<T>> : CollectionShapeOf<CollectionShape::ReadOnlyList, T>
{
};
template <typename T>
struct CollectionTraits<IReadOnlyCollection<T>> : CollectionShapeOf<CollectionShape::ReadOnlyCollection, T>
{
};

} // namespace Runtime
