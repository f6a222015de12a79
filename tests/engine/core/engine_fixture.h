#pragma once

#include "engine/core/component.h"
#include "engine/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTests
{

/// Every hook call of `Recorder` components, as "<label>.<hook>".
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

/// Writes each hook it receives to `HookLog`, and runs an optional action from chosen hooks.
class Recorder : public Engine::ComponentBase<Recorder>
{
public:
    std::string label;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onUpdate;

    explicit Recorder(std::string name = "r") : label(std::move(name)) {}

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", {}); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", {}); }
    void OnDisable() override { Record("OnDisable", {}); }
    void OnDestroy() override { Record("OnDestroy", {}); }
    void OnApplicationQuit() override { Record("OnApplicationQuit", {}); }

private:
    void Record(const char* hook, const std::function<void(Recorder&)>& action)
    {
        HookLog().push_back(label + "." + hook);
        if (action)
        {
            action(*this);
        }
    }
};

/// A fresh headless engine per test, with an empty hook log.
class EngineTest : public ::testing::Test
{
protected:
    EngineTest() { HookLog().clear(); }

    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(HookLog());
        return log;
    }

    Engine::HeadlessPlatform platform;
};

} // namespace EngineTests
