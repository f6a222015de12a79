#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector2.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/content/asset_reader.h"
#include "game/content/ui/ui_component_type.h"

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine
{
class AudioClip;
class Sprite;
} // namespace Engine

namespace Content::UiFields
{

/// How a set-up field of type `M` is written in a screen file, checked and read. Supported: whole
/// numbers, numbers, true/false, texts, lists of those, points, colours (palette names or channels),
/// sprites and sounds by name, and handles to nodes or to what a node carries (a widget or a
/// component) by node path, or lists of such handles.
template <class M> struct Reader;

/// The node `value` names from the checked component's node; fails when there is none or, for a
/// `type` other than the object itself, when it does not carry one.
const UiNodeDef& CheckNode(const AssetValue& value, const UiFieldCheck& check, std::type_index type);
const Engine::Sprite* ReadSprite(const AssetValue& value);
const Engine::AudioClip* ReadClip(const AssetValue& value);
Engine::Color ReadColor(const AssetValue& value);
void CheckColor(const AssetValue& value);

template <class T> struct Plain
{
    static void Check(const AssetValue& value, const UiFieldCheck& /*check*/) { Read(value); }
    static T Read(const AssetValue& value, const UiFieldApply& /*apply*/) { return Read(value); }
    static T Read(const AssetValue& value);
};

template <> inline int32_t Plain<int32_t>::Read(const AssetValue& value)
{
    return value.Int();
}
template <> inline float Plain<float>::Read(const AssetValue& value)
{
    return value.Float();
}
template <> inline bool Plain<bool>::Read(const AssetValue& value)
{
    return value.Bool();
}
template <> inline std::string Plain<std::string>::Read(const AssetValue& value)
{
    return value.String();
}
template <> inline Engine::Vector2 Plain<Engine::Vector2>::Read(const AssetValue& value)
{
    return value.Vector2();
}
template <> inline std::vector<int32_t> Plain<std::vector<int32_t>>::Read(const AssetValue& value)
{
    return value.List(&AssetValue::Int);
}
template <> inline std::vector<float> Plain<std::vector<float>>::Read(const AssetValue& value)
{
    return value.List(&AssetValue::Float);
}
template <> inline std::vector<std::string> Plain<std::vector<std::string>>::Read(const AssetValue& value)
{
    return value.List(&AssetValue::String);
}

template <> struct Reader<int32_t> : Plain<int32_t>
{
};
template <> struct Reader<float> : Plain<float>
{
};
template <> struct Reader<bool> : Plain<bool>
{
};
template <> struct Reader<std::string> : Plain<std::string>
{
};
template <> struct Reader<Engine::Vector2> : Plain<Engine::Vector2>
{
};
template <> struct Reader<std::vector<int32_t>> : Plain<std::vector<int32_t>>
{
};
template <> struct Reader<std::vector<float>> : Plain<std::vector<float>>
{
};
template <> struct Reader<std::vector<std::string>> : Plain<std::vector<std::string>>
{
};

template <> struct Reader<Engine::Color>
{
    static void Check(const AssetValue& value, const UiFieldCheck& /*check*/) { CheckColor(value); }
    static Engine::Color Read(const AssetValue& value, const UiFieldApply& /*apply*/)
    {
        return ReadColor(value);
    }
};

template <> struct Reader<const Engine::Sprite*>
{
    static void Check(const AssetValue& value, const UiFieldCheck& /*check*/) { value.String(); }
    static const Engine::Sprite* Read(const AssetValue& value, const UiFieldApply& /*apply*/)
    {
        return ReadSprite(value);
    }
};

template <> struct Reader<const Engine::AudioClip*>
{
    static void Check(const AssetValue& value, const UiFieldCheck& /*check*/) { value.String(); }
    static const Engine::AudioClip* Read(const AssetValue& value, const UiFieldApply& /*apply*/)
    {
        return ReadClip(value);
    }
};

template <class T> struct Reader<Engine::Ref<T>>
{
    static void Check(const AssetValue& value, const UiFieldCheck& check)
    {
        CheckNode(value, check, typeid(T));
    }
    static Engine::Ref<T> Read(const AssetValue& value, const UiFieldApply& apply)
    {
        Engine::SceneObject& object = apply.ObjectAt(value);
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
        {
            return &object;
        }
        else
        {
            return object.GetComponent<T>();
        }
    }
};

template <class T> struct Reader<std::vector<Engine::Ref<T>>>
{
    static void Check(const AssetValue& value, const UiFieldCheck& check)
    {
        for (const AssetValue& item : value.Items())
        {
            Reader<Engine::Ref<T>>::Check(item, check);
        }
    }
    static std::vector<Engine::Ref<T>> Read(const AssetValue& value, const UiFieldApply& apply)
    {
        std::vector<Engine::Ref<T>> handles;
        for (const AssetValue& item : value.Items())
        {
            handles.push_back(Reader<Engine::Ref<T>>::Read(item, apply));
        }
        return handles;
    }
};

} // namespace Content::UiFields
