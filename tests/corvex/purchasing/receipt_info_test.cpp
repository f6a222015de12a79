#include "corvex/purchasing/billing_result.h"
#include "corvex/purchasing/receipt_info.h"

#include <gtest/gtest.h>

#include <regex>

namespace Dunmarrow::Corvex::Purchasing
{
namespace
{

TEST(ReceiptInfoTest, AFakeReceiptIsADebugReceiptWithDefaultsForWhatIsEmpty)
{
    const ReceiptInfo given = ReceiptInfo::CreateFake("t-1", "text");
    const ReceiptInfo first = ReceiptInfo::CreateFake();
    const ReceiptInfo second = ReceiptInfo::CreateFake("", "");

    EXPECT_EQ(given.TransactionId(), "t-1");
    EXPECT_EQ(given.Payload(), "text");
    EXPECT_EQ(first.Payload(), "FAKE_RECEIPT");
    EXPECT_TRUE(first.IsDebug());
    EXPECT_EQ(first.Storefront(), Storefront::Debug);
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first.TransactionId(), guid)) << first.TransactionId();
    EXPECT_NE(first.TransactionId(), second.TransactionId());
    EXPECT_FALSE(ReceiptInfo(Storefront::GooglePlay, "t", "p").IsDebug());
}

TEST(ReceiptInfoTest, BillingResultsCarryTheirStatusReasonAndReceipt)
{
    const BillingResult success = BillingResult::Succeed("gold", ReceiptInfo::CreateFake("t-1"));
    const BillingResult failed = BillingResult::Failed("gold", "Card declined.");
    const BillingResult pending = BillingResult::Pending("gold");
    const BillingResult canceled = BillingResult::Canceled("gold");

    EXPECT_EQ(success.Status(), BillingResultStatus::Success);
    EXPECT_EQ(success.Reason(), "Purchase of product 'gold' succeeded.");
    EXPECT_EQ(success.Receipt()->TransactionId(), "t-1");
    EXPECT_EQ(failed.Status(), BillingResultStatus::Failed);
    EXPECT_EQ(failed.Reason(), "Card declined.");
    EXPECT_EQ(pending.Status(), BillingResultStatus::Pending);
    EXPECT_EQ(pending.Reason(), "Purchase of product 'gold' requires further processing.");
    EXPECT_EQ(canceled.Status(), BillingResultStatus::CanceledByUser);
    EXPECT_EQ(canceled.Reason(), "Purchase of product 'gold' was canceled by user.");
    for (const BillingResult* result : {&failed, &pending, &canceled})
    {
        EXPECT_EQ(result->ProductId(), "gold");
        EXPECT_FALSE(result->Receipt().has_value());
    }
    EXPECT_EQ(BillingResultStatusName(BillingResultStatus::CanceledByUser), "CanceledByUser");
    EXPECT_EQ(BillingResultStatusName(static_cast<BillingResultStatus>(9)), "9");
}

} // namespace
} // namespace Dunmarrow::Corvex::Purchasing
