#pragma once

#include "runtime/type_info.h"

#include <utility>

namespace Dunmarrow::Corvex::Configuration
{

/// An option object as services receive it through the container.
template <typename T> class IOption
{
public:
    virtual ~IOption() = default;
    virtual const T& Value() const = 0;
};

/// An option holding the value given to its constructor.
template <typename T> class Option final : public Runtime::Object, public IOption<T>
{
public:
    using RuntimeType = Runtime::TypeDescription<Option, Runtime::Bases<IOption<T>>>;

    explicit Option(T value) : _value(std::move(value)) {}
    const T& Value() const override { return _value; }

private:
    T _value;
};

/// Something that copies its settings into option objects of type `T`, such as a settings asset.
template <typename T> class IOptionProvider
{
public:
    virtual ~IOptionProvider() = default;
    virtual void Bind(T& option) const = 0;
};

} // namespace Dunmarrow::Corvex::Configuration
