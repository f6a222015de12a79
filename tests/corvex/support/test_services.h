#pragma once

#include "corvex/core/corvex_object.h"
#include "corvex/dependency_injection/service_provider.h"
#include "runtime/errors.h"
#include "runtime/type_info.h"

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Testing
{

/// A service contract for container tests.
class IGreeter
{
public:
    virtual ~IGreeter() = default;
    virtual std::string Name() const = 0;
};

class Greeter final : public Runtime::Object, public IGreeter
{
public:
    using RuntimeType = Runtime::TypeDescription<Greeter, Runtime::Bases<IGreeter>, Runtime::Constructor<>>;

    explicit Greeter(std::string name = "default") : _name(std::move(name)) {}
    std::string Name() const override { return _name; }

private:
    std::string _name;
};

/// Records which of its constructors the container called and what it was given.
class ConstructorProbe : public Runtime::Object
{
public:
    std::string usedConstructor;
    std::shared_ptr<IGreeter> greeter;
    /// Held weakly, as services must: the provider owns the service.
    std::weak_ptr<IServiceProvider> provider;
};

class TwoCustomConstructors final : public ConstructorProbe
{
public:
    using RuntimeType = Runtime::TypeDescription<TwoCustomConstructors, Runtime::Bases<ConstructorProbe>,
                                                 Runtime::Constructor<IGreeter>,
                                                 Runtime::Constructor<IGreeter, IServiceProvider>>;
    explicit TwoCustomConstructors(std::shared_ptr<IGreeter> greeterIn)
    {
        usedConstructor = "greeter";
        greeter = std::move(greeterIn);
    }
    TwoCustomConstructors(std::shared_ptr<IGreeter>, std::shared_ptr<IServiceProvider>)
    {
        usedConstructor = "greeter and provider";
    }
};

class DefaultAndProviderConstructors final : public ConstructorProbe
{
public:
    using RuntimeType =
        Runtime::TypeDescription<DefaultAndProviderConstructors, Runtime::Bases<ConstructorProbe>,
                                 Runtime::Constructor<>, Runtime::Constructor<IServiceProvider>>;
    DefaultAndProviderConstructors() { usedConstructor = "default"; }
    explicit DefaultAndProviderConstructors(std::shared_ptr<IServiceProvider> providerIn)
    {
        usedConstructor = "provider";
        provider = std::move(providerIn);
    }
};

class ProviderAndKeyedProviderConstructors final : public ConstructorProbe
{
public:
    using RuntimeType =
        Runtime::TypeDescription<ProviderAndKeyedProviderConstructors, Runtime::Bases<ConstructorProbe>,
                                 Runtime::Constructor<IServiceProvider>,
                                 Runtime::Constructor<IKeyedServiceProvider>>;
    explicit ProviderAndKeyedProviderConstructors(std::shared_ptr<IServiceProvider>)
    {
        usedConstructor = "provider";
    }
    explicit ProviderAndKeyedProviderConstructors(std::shared_ptr<IKeyedServiceProvider> providerIn)
    {
        usedConstructor = "keyed provider";
        provider = std::move(providerIn);
    }
};

class CustomThenDefaultConstructors final : public ConstructorProbe
{
public:
    using RuntimeType =
        Runtime::TypeDescription<CustomThenDefaultConstructors, Runtime::Bases<ConstructorProbe>,
                                 Runtime::Constructor<IGreeter>, Runtime::Constructor<>>;
    explicit CustomThenDefaultConstructors(std::shared_ptr<IGreeter> greeterIn)
    {
        usedConstructor = "greeter";
        greeter = std::move(greeterIn);
    }
    CustomThenDefaultConstructors() { usedConstructor = "default"; }
};

class KeyedProviderOnly final : public ConstructorProbe
{
public:
    using RuntimeType = Runtime::TypeDescription<KeyedProviderOnly, Runtime::Bases<ConstructorProbe>,
                                                 Runtime::Constructor<IKeyedServiceProvider>>;
    explicit KeyedProviderOnly(std::shared_ptr<IKeyedServiceProvider>) { usedConstructor = "keyed provider"; }
};

/// Declares no constructor to the container.
class NoPublicConstructors final : public ConstructorProbe
{
public:
    using RuntimeType = Runtime::TypeDescription<NoPublicConstructors, Runtime::Bases<ConstructorProbe>>;
};

/// Throws from its constructor.
class ThrowingConstructor final : public ConstructorProbe
{
public:
    using RuntimeType = Runtime::TypeDescription<ThrowingConstructor, Runtime::Bases<ConstructorProbe>,
                                                 Runtime::Constructor<>>;
    ThrowingConstructor() { throw Runtime::InvalidOperationException("constructor failed"); }
};

class ServiceB;

/// Needs B in its constructor.
class ServiceA final : public Runtime::Object
{
public:
    using RuntimeType = Runtime::TypeDescription<ServiceA, Runtime::Bases<>, Runtime::Constructor<ServiceB>>;
    explicit ServiceA(std::shared_ptr<ServiceB> b) : dependency(std::move(b)) {}
    std::shared_ptr<ServiceB> dependency;
};

class ServiceB final : public Runtime::Object
{
public:
    using RuntimeType = Runtime::TypeDescription<ServiceB>;
};

/// Takes the framework object, held weakly as services must.
class NeedsCorvex final : public Runtime::Object
{
public:
    using RuntimeType =
        Runtime::TypeDescription<NeedsCorvex, Runtime::Bases<>, Runtime::Constructor<ICorvex>>;
    explicit NeedsCorvex(const std::shared_ptr<ICorvex>& corvexIn) : corvex(corvexIn) {}
    std::weak_ptr<ICorvex> corvex;
};

/// Appends its name to a shared journal when disposed; may be told to fail.
class DisposalProbe final : public Runtime::Object, public IGreeter, public Runtime::IDisposable
{
public:
    DisposalProbe(std::string name, std::shared_ptr<std::vector<std::string>> journal, bool fails = false)
        : _name(std::move(name)), _journal(std::move(journal)), _fails(fails)
    {
    }
    std::string Name() const override { return _name; }
    void Dispose() override
    {
        _journal->push_back(_name);
        if (_fails)
        {
            throw Runtime::InvalidOperationException("disposal of " + _name + " failed");
        }
    }

private:
    std::string _name;
    std::shared_ptr<std::vector<std::string>> _journal;
    bool _fails;
};

/// A framework object for provider tests that do not need a real one.
class FakeCorvex final : public Runtime::Object, public ICorvex
{
public:
    IKeyedServiceProvider& Services() override { throw Runtime::NotSupportedException("not in this test"); }
    void Dispose() override {}
};

} // namespace Dunmarrow::Corvex::Testing
