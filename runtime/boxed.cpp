#include "runtime/boxed.h"

namespace Runtime
{

bool ObjectEquals(const ObjectPtr& left, const ObjectPtr& right)
{
    if (left == right)
    {
        return true;
    }
    // Objects of different classes are never equal; comparing the classes first keeps the common
    // cases free of casts.
    if (left == nullptr || right == nullptr || typeid(*left) != typeid(*right))
    {
        return false;
    }
    const auto* leftBoxed = dynamic_cast<const IBoxed*>(left.get());
    return leftBoxed != nullptr && leftBoxed->Equals(static_cast<const IBoxed&>(*right));
}

size_t ObjectHash(const ObjectPtr& object)
{
    if (const auto* boxed = dynamic_cast<const IBoxed*>(object.get()))
    {
        return boxed->Hash();
    }
    return std::hash<const Object*>{}(object.get());
}

std::string ObjectToString(const ObjectPtr& object)
{
    if (object == nullptr)
    {
        return {};
    }
    if (const auto* boxed = dynamic_cast<const IBoxed*>(object.get()))
    {
        return boxed->ToString();
    }
    return TypeOfInstance(*object)->FullName();
}

} // namespace Runtime
