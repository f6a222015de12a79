#include "engine/core/object.h"

namespace Engine
{
namespace
{
uint64_t s_nextInstanceId = 1;

ObjectAnchor* NewAnchor(Object* target)
{
    auto* anchor = new ObjectAnchor{target, 0};
    anchor->Retain();
    return anchor;
}
} // namespace

Object::Object() : _anchor(NewAnchor(this)), _instanceId(s_nextInstanceId++) {}

Object::Object(std::string name)
    : _name(std::move(name)), _anchor(NewAnchor(this)), _instanceId(s_nextInstanceId++)
{
}

Object::Object(const Object& other)
    : _name(other._name), _anchor(NewAnchor(this)), _instanceId(s_nextInstanceId++)
{
}

Object::~Object()
{
    _anchor->target = nullptr;
    _anchor->Release();
}

} // namespace Engine
