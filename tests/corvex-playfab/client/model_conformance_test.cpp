#include "corvex-playfab/client/backend_error_code.h"
#include "corvex-playfab/client/client_operations.h"
#include "corvex-playfab/client/data_operations.h"
#include "tests/corvex-playfab/client/api_description.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Testing::ApiDescription;

std::string AuthName(Backend::AuthKind auth)
{
    switch (auth)
    {
    case Backend::AuthKind::None:
        return "None";
    case Backend::AuthKind::SessionTicket:
        return "SessionTicket";
    case Backend::AuthKind::EntityToken:
        return "EntityToken";
    }
    return "?";
}

template <typename TOperation> void CheckOperation(std::vector<std::string>& findings)
{
    const auto& api = ApiDescription::Instance();
    const std::string url(TOperation::INFO.Url);
    const nlohmann::json* call = api.FindCall(url);
    if (call == nullptr)
    {
        findings.push_back(url + ": no published call");
        return;
    }
    if (Testing::Text(*call, "auth") != AuthName(TOperation::INFO.Auth))
    {
        findings.push_back(url + ": sent with " + AuthName(TOperation::INFO.Auth) + ", published " +
                           Testing::Text(*call, "auth"));
    }
    api.CheckModel<typename TOperation::Request>(Testing::Text(*call, "request"), true, findings);
    api.CheckModel<typename TOperation::Result>(Testing::Text(*call, "result"), false, findings);
}

template <typename TOperations> std::vector<std::string> CheckAll()
{
    std::vector<std::string> findings;
    std::apply([&](auto... operation) { (CheckOperation<decltype(operation)>(findings), ...); },
               TOperations{});
    return findings;
}

TEST(ModelConformanceTest, ClientOperationsMatchThePublishedCallsAndTypes)
{
    EXPECT_EQ(CheckAll<Backend::ClientOperations>(), std::vector<std::string>{});
}

TEST(ModelConformanceTest, DataOperationsMatchThePublishedCallsAndTypes)
{
    EXPECT_EQ(CheckAll<Backend::DataOperations>(), std::vector<std::string>{});
}

TEST(ModelConformanceTest, ErrorCodesCarryThePublishedNumbers)
{
    const auto& api = ApiDescription::Instance();
    for (int32_t code = 0; code < 2000; ++code)
    {
        const auto name = BackendErrorCodeName(static_cast<BackendErrorCode>(code));
        if (!name.empty())
        {
            EXPECT_EQ(api.ErrorId(name), code) << name;
        }
    }
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
