#pragma once

#include "corvex/configuration/configuration_exception.h"
#include "corvex/configuration/option.h"
#include "runtime/boxed.h"
#include "runtime/errors.h"

#include <memory>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Configuration
{

/// Start-up values under string keys: plain texts and settings objects. Read-only once built.
class IConfiguration : public std::enable_shared_from_this<IConfiguration>
{
public:
    virtual ~IConfiguration() = default;

    /// The value under `key`, or null when the key is missing.
    virtual Runtime::ObjectPtr GetValue(const std::string& key) const = 0;

    /// The value under `key` as a `T`: an optional for plain values (texts, numbers), a shared
    /// pointer for objects; empty when the key is missing. A value of another type throws
    /// `InvalidCastException`.
    template <typename T> auto GetValue(const std::string& key) const
    {
        const Runtime::ObjectPtr value = GetValue(key);
        if constexpr (Runtime::Detail::Boxable<T>)
        {
            if (value == nullptr)
            {
                return std::optional<T>();
            }
            const T* unboxed = Runtime::Unbox<T>(value);
            if (unboxed == nullptr)
            {
                ThrowInvalidCast(value, Runtime::TypeOf<T>());
            }
            return std::optional<T>(*unboxed);
        }
        else
        {
            std::shared_ptr<T> cast = Runtime::Detail::FromObject<T>(value);
            if (value != nullptr && cast == nullptr)
            {
                ThrowInvalidCast(value, Runtime::TypeOf<T>());
            }
            return cast;
        }
    }

    /// Copies the settings of the option provider stored under `key` into `option`. Throws
    /// `ConfigurationException` when the key holds no provider for `T`.
    template <typename T> void Bind(const std::string& key, T& option) const
    {
        const Runtime::ObjectPtr value = GetValue(key);
        const auto* provider = dynamic_cast<const IOptionProvider<T>*>(value.get());
        if (provider == nullptr)
        {
            throw ConfigurationException(weak_from_this().lock(),
                                         "Cannot find option provider for key '" + key + "'.");
        }
        provider->Bind(option);
    }

private:
    [[noreturn]] static void ThrowInvalidCast(const Runtime::ObjectPtr& value, Runtime::Type target);
};

} // namespace Dunmarrow::Corvex::Configuration
