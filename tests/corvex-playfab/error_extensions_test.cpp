#include "corvex-playfab/error_extensions.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Authentication::AuthenticationErrorCode;
using Authentication::AuthenticationException;

BackendError ErrorWith(BackendErrorCode code)
{
    BackendError error;
    error.Error = code;
    error.ErrorMessage = "The backend says no.";
    return error;
}

template <typename TException> TException FailureOf(const Runtime::Task<int>& task)
{
    try
    {
        task.Result();
    }
    catch (const TException& error)
    {
        return error;
    }
    throw std::runtime_error("the task did not fail with the expected exception");
}

TEST(ErrorExtensionsTest, AccountErrorsFailTheTaskEvenWithoutCatchAll)
{
    struct Case
    {
        BackendErrorCode Code;
        AuthenticationErrorCode Expected;
        const char* Message;
    };
    const Case cases[] = {
        {BackendErrorCode::AccountBanned, AuthenticationErrorCode::AccountBanned, "Account is banned."},
        {BackendErrorCode::AccountNotFound, AuthenticationErrorCode::AccountNotFound,
         "Cannot find account with the provided credentials."},
    };
    for (const auto& item : cases)
    {
        Runtime::TaskCompletionSource<int> source;

        EXPECT_TRUE(ErrorExtensions::HandleCommonErrors(ErrorWith(item.Code), nullptr, source, false));

        const auto error = FailureOf<AuthenticationException>(source.Task());
        EXPECT_EQ(error.ErrorCode(), item.Expected);
        EXPECT_EQ(error.Message(), item.Message);
    }
}

TEST(ErrorExtensionsTest, OtherErrorsFailWithTheBackendsMessageOnlyWithCatchAll)
{
    Runtime::TaskCompletionSource<int> caught;
    Runtime::TaskCompletionSource<int> left;

    EXPECT_TRUE(ErrorExtensions::HandleCommonErrors(ErrorWith(BackendErrorCode::InvalidParams), nullptr,
                                                    caught, true));
    EXPECT_FALSE(
        ErrorExtensions::HandleCommonErrors(ErrorWith(BackendErrorCode::FileNotFound), nullptr, left, false));

    const auto error = FailureOf<CorvexException>(caught.Task());
    EXPECT_EQ(error.Message(), "The backend says no.");
    EXPECT_EQ(error.TypeName(), "CorvexException");
    EXPECT_FALSE(left.Task().IsCompleted());
}

TEST(ErrorExtensionsTest, ACompletedTaskStaysAsItWas)
{
    Runtime::TaskCompletionSource<int> source;
    source.TrySetResult(5);

    EXPECT_TRUE(ErrorExtensions::HandleCommonErrors(ErrorWith(BackendErrorCode::AccountBanned), nullptr,
                                                    source, false));

    EXPECT_EQ(source.Task().Result(), 5);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
