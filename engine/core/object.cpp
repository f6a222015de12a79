#include "engine/core/object.h"

namespace Engine
{
namespace
{
uint64_t s_nextInstanceId = 1;
} // namespace

Object::Object() : _instanceId(s_nextInstanceId++) {}

Object::Object(std::string name) : _name(std::move(name)), _instanceId(s_nextInstanceId++) {}

Object::Object(const Object& other) : _name(other._name), _instanceId(s_nextInstanceId++) {}

Object::~Object()
{
    if (_anchor != nullptr)
    {
        _anchor->target = nullptr;
        _anchor->Release();
    }
}

ObjectAnchor* Object::NewAnchor() const
{
    // The object holds one reference itself; a destroyed object's anchor reads as empty from the start.
    auto* anchor = new ObjectAnchor{_alive ? const_cast<Object*>(this) : nullptr, 0};
    anchor->Retain();
    return anchor;
}

} // namespace Engine
