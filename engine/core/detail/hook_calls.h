#pragma once

namespace Engine
{
class Component;
} // namespace Engine

namespace Engine::Detail
{

/// The scene's hook calls: counts those in progress, so that what they destroy is released only once
/// none is running, and keeps each one safe, so that a failure escaping a hook is logged with the
/// component's context and the engine goes on.
class HookCalls
{
public:
    /// A hook call (or a pass over many) begins.
    void Enter() { ++_depth; }
    /// It ends; true when it was the outermost one.
    bool Leave() { return --_depth == 0; }
    /// No hook call is in progress.
    bool Idle() const { return _depth == 0; }

    /// Runs `hook(component)`; a failure escaping it is logged as one of the hook `hookName`.
    template <class Hook> static void Call(Component& component, const char* hookName, Hook&& hook)
    {
        try
        {
            hook(component);
        }
        catch (...)
        {
            LogFailure(component, hookName);
        }
    }

private:
    static void LogFailure(const Component& component, const char* hookName);

    int _depth = 0;
};

} // namespace Engine::Detail
