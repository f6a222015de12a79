#include "engine/tween/tweens.h"

#include "engine/core/colored.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/animation_targets.h"
#include "engine/tween/tween_manager.h"
#include "runtime/random.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine::Tweens
{
namespace
{
float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}
Vector2 Lerp(Vector2 from, Vector2 to, float t)
{
    return Vector2::LerpUnclamped(from, to, t);
}
Engine::Color Lerp(Engine::Color from, Engine::Color to, float t)
{
    return Engine::Color::LerpUnclamped(from, to, t);
}
float Offset(float from, float by)
{
    return from + by;
}
Vector2 Offset(Vector2 from, Vector2 by)
{
    return from + by;
}
Engine::Color Offset(Engine::Color from, Engine::Color by)
{
    return {from.r + by.r, from.g + by.g, from.b + by.b, from.a + by.a};
}

// Shake offsets come from their own source so visual effects never shift the game's random draws.
Runtime::Random& ShakeRandom()
{
    static Runtime::Random random(0x5A4E);
    return random;
}

std::shared_ptr<TweenState> NewState(Object* target, float duration)
{
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(duration, 0.0f);
    if (target != nullptr)
    {
        Tween(state).SetTarget(*target);
    }
    return state;
}

/// A tween of one property from its value at start to `to`; `get`/`set` are only called while the
/// target exists.
template <class V>
Tween PropertyTween(Object* target, float duration, std::function<V()> get, std::function<void(V)> set, V to)
{
    auto state = NewState(target, duration);
    auto values = std::make_shared<std::pair<V, V>>(V{}, to);
    state->onStart = [get = std::move(get), values](TweenState& tween)
    {
        values->first = get();
        if (tween.relative)
        {
            values->second = Offset(values->first, values->second);
        }
    };
    state->apply = [set = std::move(set), values](float eased, int loop)
    { set(Lerp(values->first, values->second, eased + static_cast<float>(loop))); };
    return TweenManager::Add(std::move(state));
}

IColored* ColoredOf(Component& target, const char* what)
{
    auto* colored = dynamic_cast<IColored*>(&target);
    if (colored == nullptr)
    {
        Log::Warning(std::string(what) + ": the component on \"" + target.GetSceneObject().Name() +
                     "\" has no colour");
    }
    return colored;
}

/// Offsets of a shake: keys at even steps from 0 back to 0, each `strength` long (shrinking with fade-out)
/// in a direction drawn as the shake's mode says.
std::vector<Vector2> ShakeKeys(const ShakeDef& shake)
{
    Runtime::Random& random = ShakeRandom();
    const int segments = std::max(2, static_cast<int>(std::round(shake.vibrato * shake.duration)));
    std::vector<Vector2> keys(static_cast<size_t>(segments) + 1);
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i)
    {
        const float magnitude =
            shake.fadeOut ? shake.strength * (1.0f - static_cast<float>(i) / segments) : shake.strength;
        if (shake.mode == ShakeRandomness::Full)
        {
            angle = random.Range(0.0f, 360.0f);
        }
        else
        {
            angle += 180.0f + random.Range(-shake.randomness, shake.randomness);
        }
        keys[static_cast<size_t>(i)] = Vector2::Rotate({magnitude, 0.0f}, angle);
    }
    return keys;
}

Vector2 SampleKeys(const std::vector<Vector2>& keys, float t)
{
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    const size_t index = std::min(static_cast<size_t>(scaled), keys.size() - 2);
    return Vector2::LerpUnclamped(keys[index], keys[index + 1], scaled - static_cast<float>(index));
}

/// A shake writing `origin + offset` through `set`, where `origin` is read by `get` at start.
template <class V>
Tween ShakeTween(SceneObject& target, const ShakeDef& shake, std::function<V()> get,
                 std::function<void(V)> set, std::function<V(V, Vector2)> combine)
{
    auto state = NewState(&target, shake.duration);
    state->ease = Ease::Linear;
    struct Shake
    {
        V origin{};
        std::vector<Vector2> keys;
    };
    auto data = std::make_shared<Shake>();
    state->onStart = [get = std::move(get), data, shake](TweenState&)
    {
        data->origin = get();
        data->keys = ShakeKeys(shake);
    };
    state->apply = [set = std::move(set), combine = std::move(combine), data](float eased, int)
    { set(combine(data->origin, SampleKeys(data->keys, eased))); };
    return TweenManager::Add(std::move(state));
}
} // namespace

Tween Move(SceneObject& target, Vector2 to, float duration)
{
    Transform* transform = &target.GetTransform();
    return PropertyTween<Vector2>(
        &target, duration, [transform] { return transform->Position(); },
        [transform](Vector2 value) { transform->SetPosition(value); }, to);
}

Tween LocalMove(SceneObject& target, Vector2 to, float duration)
{
    Transform* transform = &target.GetTransform();
    return PropertyTween<Vector2>(
        &target, duration, [transform] { return transform->LocalPosition(); },
        [transform](Vector2 value) { transform->SetLocalPosition(value); }, to);
}

Tween Jump(SceneObject& target, Vector2 to, float height, int jumps, float duration)
{
    Transform* transform = &target.GetTransform();
    auto state = NewState(&target, duration);
    state->ease = Ease::Linear;
    auto ends = std::make_shared<std::pair<Vector2, Vector2>>(Vector2{}, to);
    const int arcs = std::max(jumps, 1);
    state->onStart = [transform, ends](TweenState& tween)
    {
        ends->first = transform->Position();
        if (tween.relative)
        {
            ends->second = ends->first + ends->second;
        }
    };
    state->apply = [transform, ends, height, arcs](float eased, int)
    {
        const float arc = eased * static_cast<float>(arcs);
        const float within = eased >= 1.0f ? 1.0f : arc - std::floor(arc);
        const float lift = height * 4.0f * within * (1.0f - within);
        transform->SetPosition(Vector2::LerpUnclamped(ends->first, ends->second, eased) +
                               Vector2{0.0f, lift});
    };
    return TweenManager::Add(std::move(state));
}

Tween Scale(SceneObject& target, float to, float duration)
{
    Transform* transform = &target.GetTransform();
    return PropertyTween<float>(
        &target, duration, [transform] { return transform->LocalScale(); },
        [transform](float value) { transform->SetLocalScale(value); }, to);
}

Tween Rotate(SceneObject& target, float degrees, float duration)
{
    Transform* transform = &target.GetTransform();
    return PropertyTween<float>(
        &target, duration, [transform] { return transform->Rotation(); },
        [transform](float value) { transform->SetRotation(value); }, degrees);
}

Tween LocalRotate(SceneObject& target, float degrees, float duration)
{
    Transform* transform = &target.GetTransform();
    return PropertyTween<float>(
        &target, duration, [transform] { return transform->LocalRotation(); },
        [transform](float value) { transform->SetLocalRotation(value); }, degrees);
}

Tween ShakePosition(SceneObject& target, const ShakeDef& shake)
{
    Transform* transform = &target.GetTransform();
    return ShakeTween<Vector2>(
        target, shake, [transform] { return transform->LocalPosition(); },
        [transform](Vector2 value) { transform->SetLocalPosition(value); },
        [](Vector2 origin, Vector2 offset) { return origin + offset; });
}

Tween ShakeScale(SceneObject& target, const ShakeDef& shake)
{
    Transform* transform = &target.GetTransform();
    return ShakeTween<float>(
        target, shake, [transform] { return transform->LocalScale(); },
        [transform](float value) { transform->SetLocalScale(value); },
        [](float origin, Vector2 offset) { return origin + offset.x; });
}

Tween ShakeRotation(SceneObject& target, const ShakeDef& shake)
{
    Transform* transform = &target.GetTransform();
    return ShakeTween<float>(
        target, shake, [transform] { return transform->LocalRotation(); },
        [transform](float value) { transform->SetLocalRotation(value); },
        [](float origin, Vector2 offset) { return origin + offset.x; });
}

Tween Color(Component& target, Engine::Color to, float duration)
{
    IColored* colored = ColoredOf(target, "Color tween");
    if (colored == nullptr)
    {
        return {};
    }
    return PropertyTween<Engine::Color>(
        &target, duration, [colored] { return colored->GetColor(); },
        [colored](Engine::Color value) { colored->SetColor(value); }, to);
}

Tween Fade(Component& target, float alpha, float duration)
{
    if (auto* alphaTarget = dynamic_cast<IAlphaTarget*>(&target))
    {
        return PropertyTween<float>(
            &target, duration, [alphaTarget] { return alphaTarget->Alpha(); },
            [alphaTarget](float value) { alphaTarget->SetAlpha(value); }, alpha);
    }
    IColored* colored = ColoredOf(target, "Fade tween");
    if (colored == nullptr)
    {
        return {};
    }
    return PropertyTween<float>(
        &target, duration, [colored] { return colored->GetColor().a; },
        [colored](float value) { colored->SetColor(colored->GetColor().WithAlpha(value)); }, alpha);
}

Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onValue)
{
    return PropertyTween<float>(
        owner, duration, [from] { return from; }, std::move(onValue), to);
}

Tween Value(Object* owner, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue)
{
    return PropertyTween<Vector2>(
        owner, duration, [from] { return from; }, std::move(onValue), to);
}

Tween DelayedCall(Object* owner, float delay, std::function<void()> call)
{
    auto state = NewState(owner, 0.0f);
    state->delay = std::max(delay, 0.0f);
    state->onComplete = std::move(call);
    return TweenManager::Add(std::move(state));
}

Sequence NewSequence()
{
    auto state = std::make_shared<SequenceState>();
    state->ease = Ease::Linear;
    TweenManager::Add(state);
    return Sequence(std::move(state));
}

} // namespace Engine::Tweens
