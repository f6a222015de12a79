#include "corvex/dependency_injection/activation_type.h"

#include "corvex/dependency_injection/service_provider.h"

namespace Dunmarrow::Corvex
{

ActivationPlan GetActivationType(Runtime::Type implementationType, bool offersKeyedLookup)
{
    const Runtime::Type providerType = Runtime::TypeOf<IServiceProvider>();
    const Runtime::Type keyedProviderType = Runtime::TypeOf<IKeyedServiceProvider>();
    ActivationPlan plan;
    const Runtime::ConstructorInfo* parameterless = nullptr;
    const Runtime::ConstructorInfo* providerConstructor = nullptr;
    const Runtime::ConstructorInfo* keyedProviderConstructor = nullptr;
    const Runtime::ConstructorInfo* customConstructor = nullptr;
    for (const Runtime::ConstructorInfo& constructor : implementationType->Constructors())
    {
        const auto& parameters = constructor.parameterTypes;
        if (parameters.empty())
        {
            if (plan.type == ActivationType::None)
            {
                plan.type = ActivationType::DefaultConstructor;
                parameterless = &constructor;
            }
        }
        else if (parameters.size() == 1 && parameters[0] == providerType)
        {
            if (plan.type < ActivationType::ServiceProviderConstructor)
            {
                plan.type = ActivationType::ServiceProviderConstructor;
                providerConstructor = &constructor;
            }
        }
        else if (parameters.size() == 1 && parameters[0] == keyedProviderType && offersKeyedLookup)
        {
            if (plan.type <= ActivationType::ServiceProviderConstructor)
            {
                plan.type = ActivationType::KeyedServiceProviderConstructor;
                keyedProviderConstructor = &constructor;
            }
        }
        else if (plan.type == ActivationType::None || plan.type == ActivationType::DefaultConstructor)
        {
            plan.type = ActivationType::CustomConstructor;
            customConstructor = &constructor;
        }
    }
    switch (plan.type)
    {
    case ActivationType::None:
        break;
    case ActivationType::DefaultConstructor:
        plan.constructor = parameterless;
        break;
    case ActivationType::CustomConstructor:
        plan.constructor = customConstructor;
        break;
    case ActivationType::ServiceProviderConstructor:
        plan.constructor = providerConstructor;
        break;
    case ActivationType::KeyedServiceProviderConstructor:
        plan.constructor = keyedProviderConstructor;
        break;
    }
    return plan;
}

} // namespace Dunmarrow::Corvex
