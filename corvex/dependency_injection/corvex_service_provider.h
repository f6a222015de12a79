#pragma once

#include "corvex/dependency_injection/service_collection.h"
#include "corvex/dependency_injection/service_key.h"
#include "corvex/dependency_injection/service_provider.h"
#include "runtime/type_info.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex
{

class ICorvex;

/// The framework's container. Every registration is a singleton: a descriptor creates its instance on
/// the first request that needs it, and the provider keeps and owns it until `Dispose`. Requests for
/// one of the five collection shapes over a type yield the provider's live list of that type's
/// instances. Main thread only.
///
/// Create it with `std::make_shared`: constructors that take the provider receive it as a shared
/// pointer (and must hold it weakly, since the provider owns them).
class CorvexServiceProvider final : public Runtime::Object,
                                    public IKeyedServiceProvider,
                                    public Runtime::IDisposable,
                                    public std::enable_shared_from_this<CorvexServiceProvider>
{
public:
    using RuntimeType = Runtime::TypeDescription<CorvexServiceProvider,
                                                 Runtime::Bases<IKeyedServiceProvider, Runtime::IDisposable>>;

    /// `corvex` is held weakly and answers requests of type `ICorvex`; `descriptors` is shared, not
    /// copied, so descriptors appended later are seen by later activations.
    CorvexServiceProvider(const std::shared_ptr<ICorvex>& corvex,
                          std::shared_ptr<IServiceCollection> descriptors);

    Runtime::ObjectPtr GetService(Runtime::Type serviceType) override;
    Runtime::ObjectPtr GetKeyedService(Runtime::Type serviceType,
                                       const Runtime::ObjectPtr& serviceKey) override;
    /// Whether an instance of `serviceType` exists already; registrations not yet activated do not
    /// count.
    bool ContainsService(Runtime::Type serviceType) const;
    bool ContainsKeyedService(Runtime::Type serviceType, const Runtime::ObjectPtr& serviceKey) const;
    /// Adds a ready instance; repeated registrations of one type accumulate and the first one keeps
    /// answering single-service requests.
    void RegisterService(Runtime::Type serviceType, Runtime::ObjectPtr service);
    /// Adds a ready keyed instance; an equal key registered twice for one type throws.
    void RegisterKeyedService(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                              Runtime::ObjectPtr service);
    /// The instance of `T` when one is already there, without conversion; null otherwise (also for
    /// `ICorvex`, which is never kept in the tables). Lets typed lookups skip the cast from `Object`.
    template <typename T> std::shared_ptr<T> FindActivated() const
    {
        if (_disposed)
        {
            return nullptr;
        }
        // The list of a type is always made by that type's identity, so it is an `ObjectList` of it.
        if constexpr (Runtime::CollectionTraits<T>::SHAPE != Runtime::CollectionShape::None)
        {
            using Element = typename Runtime::CollectionTraits<T>::Element;
            const TypeSlot* element = FindResolvedCollection(Runtime::TypeOf<T>());
            if (element == nullptr || element->instances == nullptr)
            {
                return nullptr;
            }
            return std::static_pointer_cast<Runtime::ObjectList<Element>>(element->instances);
        }
        else
        {
            const TypeSlot* slot = FindSlot(Runtime::TypeOf<T>());
            if (slot == nullptr || slot->instances == nullptr)
            {
                return nullptr;
            }
            return static_cast<const Runtime::ObjectList<T>&>(*slot->instances).At(0);
        }
    }

    /// Disposes every disposable instance: plain ones by type in first-registration order, then keyed
    /// ones in insertion order. A failing disposal is logged and the walk goes on. Afterwards every
    /// operation throws `ObjectDisposedException`.
    void Dispose() override;

private:
    /// What the provider keeps per type, in a table indexed by the type's id.
    struct TypeSlot
    {
        std::shared_ptr<Runtime::IObjectList> instances;
        Runtime::ObjectPtr instanceList;
        Runtime::ObjectPtr firstInstance;
        bool enumerableActivated = false;
        std::vector<size_t> descriptorPositions;
        /// Positions in `_keyedServiceInstances` of this type's keyed instances.
        std::vector<size_t> keyedPositions;
    };

    struct Activation
    {
        bool succeeded = false;
        Runtime::ObjectPtr instance;
    };

    void ThrowIfDisposed() const;
    const Runtime::ObjectPtr* FindKeyed(Runtime::Type serviceType,
                                        const Runtime::ObjectPtr& serviceKey) const;
    const TypeSlot* FindResolvedCollection(Runtime::Type collectionType) const;
    TypeSlot& Slot(Runtime::Type type);
    const TypeSlot* FindSlot(Runtime::Type type) const;
    void IndexNewDescriptors();
    Activation TryActivateSerivce(const ServiceDescriptor& descriptor);
    Runtime::ObjectPtr ConstructImplementation(Runtime::Type implementationType);
    Runtime::ObjectPtr ActivateServiceWithCustomConstructor(const Runtime::ConstructorInfo& constructor);
    Runtime::ObjectPtr ActivateService(Runtime::Type serviceType, const Runtime::ObjectPtr& serviceKey);
    Runtime::ObjectPtr ActivateEnumerable(Runtime::Type elementType);
    void DisposeInstance(const Runtime::ObjectPtr& instance);

    std::weak_ptr<Runtime::Object> _corvex;
    std::shared_ptr<IServiceCollection> _descriptors;
    std::unordered_set<const ServiceDescriptor*> _activatedDescriptors;
    std::vector<TypeSlot> _serviceInstances;
    std::vector<Runtime::Type> _serviceInstanceOrder;
    // Keyed instances in insertion order; a type rarely has more than a few keys, so each type's keys
    // are compared in turn rather than hashed.
    std::vector<std::pair<ServiceKey, Runtime::ObjectPtr>> _keyedServiceInstances;
    std::vector<Runtime::Type> _circularActivationCheckStack;
    size_t _indexedDescriptorCount = 0;
    Runtime::Type _corvexType;
    bool _disposed = false;
};

} // namespace Dunmarrow::Corvex
