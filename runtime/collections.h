#pragma once

#include "runtime/collection_traits.h"
#include "runtime/object_ptr.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace Runtime
{

/// A sequence of shared `T`s that can be walked in order. The other four collection shapes extend it;
/// all of them are read-only views here.
template <typename T> class IEnumerable
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::shared_ptr<T>*;
        using reference = const std::shared_ptr<T>&;

        Iterator() = default;
        Iterator(const IEnumerable* owner, size_t index) : _owner(owner), _index(index) {}
        reference operator*() const { return _owner->At(_index); }
        pointer operator->() const { return &_owner->At(_index); }
        Iterator& operator++()
        {
            ++_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        const IEnumerable* _owner = nullptr;
        size_t _index = 0;
    };

    virtual ~IEnumerable() = default;
    virtual size_t Count() const = 0;
    /// The element at `index`, which must be below `Count()`.
    virtual const std::shared_ptr<T>& At(size_t index) const = 0;

    const std::shared_ptr<T>& operator[](size_t index) const { return At(index); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, Count()); }
};

template <typename T> class IReadOnlyCollection : public virtual IEnumerable<T>
{
};
template <typename T> class IReadOnlyList : public virtual IReadOnlyCollection<T>
{
};
template <typename T> class ICollection : public virtual IEnumerable<T>
{
};
template <typename T> class IList : public virtual ICollection<T>
{
};

/// The untyped side of a live list of instances, as the container fills it.
class IObjectList
{
public:
    virtual ~IObjectList() = default;
    /// Appends an object that the caller has checked to be an instance of the element type.
    virtual void Append(const ObjectPtr& object) = 0;
    virtual const std::vector<ObjectPtr>& Objects() const = 0;
};

/// A live list of instances of `T` that is every collection shape over `T` at once, so one list object
/// answers requests for any of them.
template <typename T>
class ObjectList final : public Object, public IObjectList, public IList<T>, public IReadOnlyList<T>
{
public:
    void Append(const ObjectPtr& object) override
    {
        _objects.push_back(object);
        _elements.push_back(Detail::FromObject<T>(object));
    }
    const std::vector<ObjectPtr>& Objects() const override { return _objects; }
    size_t Count() const override { return _elements.size(); }
    const std::shared_ptr<T>& At(size_t index) const override { return _elements[index]; }

private:
    std::vector<ObjectPtr> _objects;
    std::vector<std::shared_ptr<T>> _elements;
};

} // namespace Runtime
