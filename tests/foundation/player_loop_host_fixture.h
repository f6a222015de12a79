#pragma once

#include "foundation/low_level/player_loop_host.h"
#include "foundation/low_level/standalone_player_loop_host.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Testing
{

/// A stand-alone frame loop that keeps what was logged and counts installed trees.
class RecordingPlayerLoopHost : public LowLevel::StandalonePlayerLoopHost
{
public:
    void SetPlayerLoop(Runtime::FrameLoopStep root) override
    {
        ++installs;
        StandalonePlayerLoopHost::SetPlayerLoop(std::move(root));
    }
    void LogWarning(std::string_view message) override { warnings.emplace_back(message); }
    void LogError(std::string_view message) override { errors.emplace_back(message); }
    void LogException(const std::exception_ptr& error) override
    {
        exceptions.push_back(Runtime::DescribeException(error));
    }

    /// The children of the phase `TPhase`, by type.
    template <typename TPhase> std::vector<std::type_index> ChildTypes() const
    {
        std::vector<std::type_index> types;
        for (const auto& phase : GetCurrentPlayerLoop().children)
        {
            if (phase.type == std::type_index(typeid(TPhase)))
            {
                for (const auto& child : phase.children)
                {
                    types.push_back(*child.type);
                }
            }
        }
        return types;
    }

    int installs = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::string> exceptions;
};

/// Installs a fresh recording host for each test and the stand-alone one afterwards.
class PlayerLoopHostTest : public testing::Test
{
protected:
    void SetUp() override { LowLevel::PlayerLoopHost::Set(host); }
    void TearDown() override { LowLevel::PlayerLoopHost::Set(nullptr); }

    std::shared_ptr<RecordingPlayerLoopHost> host = std::make_shared<RecordingPlayerLoopHost>();
};

} // namespace Dunmarrow::Testing
