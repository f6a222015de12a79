#pragma once

#include "runtime/run_until.h"
#include "runtime/task.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// The result of `task` once it has completed (pumping the main-thread dispatcher meanwhile); rethrows its
/// failure.
template <typename T> T Await(const Runtime::Task<T>& task)
{
    EXPECT_TRUE(Runtime::RunUntilComplete(task)) << "the task did not complete";
    return task.Result();
}

/// The exception `task` failed with; any other outcome throws, which fails the test.
template <typename TException, typename T> TException FailureOf(const Runtime::Task<T>& task)
{
    EXPECT_TRUE(Runtime::RunUntilComplete(task)) << "the task did not complete";
    try
    {
        task.Result();
    }
    catch (const TException& error)
    {
        return error;
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error(std::string("the task failed otherwise: ") + error.what());
    }
    throw std::runtime_error("the task succeeded");
}

/// The message of what `call` throws at once, or "nothing was thrown".
template <typename TException, typename F> std::string ThrownAtTheCall(F&& call)
{
    try
    {
        call();
    }
    catch (const TException& error)
    {
        return error.Message();
    }
    return "nothing was thrown";
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
