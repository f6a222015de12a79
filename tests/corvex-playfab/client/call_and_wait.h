#pragma once

#include "corvex-playfab/client/backend_call.h"
#include "corvex-playfab/client/backend_static_client.h"
#include "runtime/main_thread_dispatcher.h"
#include "runtime/run_until.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// How a call ended: the result or the error, and how many callbacks ran.
template <typename TResult> struct CallOutcome
{
    std::optional<TResult> Result;
    std::optional<BackendError> Error;
    int Callbacks = 0;
};

/// Calls through the static entry, shaped like a client so that the helpers below take it.
struct StaticEntry
{
    template <ClientOperation TOperation>
    void Call(const typename TOperation::Request& request,
              SuccessCallback<typename TOperation::Result> onSuccess, FailureCallback onFailure) const
    {
        BackendStaticClient::Call<TOperation>(request, std::move(onSuccess), std::move(onFailure));
    }
};

/// Sends through `client` and pumps the dispatcher until a callback ran.
template <typename TOperation, typename TClient>
CallOutcome<typename TOperation::Result> Send(const TClient& client,
                                              const typename TOperation::Request& request)
{
    auto outcome = std::make_shared<CallOutcome<typename TOperation::Result>>();
    client.template Call<TOperation>(
        request,
        [outcome](const typename TOperation::Result& result)
        {
            outcome->Result = result;
            ++outcome->Callbacks;
        },
        [outcome](const BackendError& error)
        {
            outcome->Error = error;
            ++outcome->Callbacks;
        });
    EXPECT_EQ(outcome->Callbacks, 0) << "a callback ran inside the call";
    EXPECT_TRUE(Runtime::PumpUntil([&] { return outcome->Callbacks > 0; })) << TOperation::INFO.Url;
    // A second callback would arrive on the pumps that follow.
    for (int pump = 0; pump < 3; ++pump)
    {
        Runtime::MainThreadDispatcher::Instance().Pump();
    }
    EXPECT_EQ(outcome->Callbacks, 1) << TOperation::INFO.Url;
    return *outcome;
}

/// The result of a call that must succeed.
template <typename TOperation, typename TClient>
typename TOperation::Result Succeed(const TClient& client, const typename TOperation::Request& request)
{
    auto outcome = Send<TOperation>(client, request);
    EXPECT_TRUE(outcome.Result.has_value())
        << (outcome.Error ? outcome.Error->GenerateErrorReport() : std::string(TOperation::INFO.Url));
    return outcome.Result.value_or(typename TOperation::Result{});
}

/// The error of a call that must fail.
template <typename TOperation, typename TClient>
BackendError Fail(const TClient& client, const typename TOperation::Request& request)
{
    auto outcome = Send<TOperation>(client, request);
    EXPECT_TRUE(outcome.Error.has_value()) << TOperation::INFO.Url << " succeeded";
    return outcome.Error.value_or(BackendError{});
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
