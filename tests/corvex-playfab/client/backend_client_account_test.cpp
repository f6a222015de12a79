#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;

class BackendClientAccountTest : public Testing::LocalBackendTest
{
protected:
    UserAccountInfo Account(const BackendClient& client)
    {
        return Succeed<GetAccountInfo>(client, {}).AccountInfo.value_or(UserAccountInfo{});
    }
};

TEST_F(BackendClientAccountTest, LinkedIdentitiesShowInTheAccountUntilUnlinked)
{
    BackendClient client;
    Succeed<LoginWithIOSDeviceID>(client, {.CreateAccount = true, .DeviceId = "ios-" + NewCustomId()});
    const std::string customId = NewCustomId();
    const std::string androidId = "android-" + NewCustomId();

    Succeed<LinkCustomID>(client, {.CustomId = customId});
    Succeed<LinkAndroidDeviceID>(
        client, {.AndroidDevice = "Pixel 8", .AndroidDeviceId = androidId, .OS = "Android 14"});
    const UserAccountInfo linked = Account(client);
    Succeed<UnlinkCustomID>(client, {.CustomId = customId});
    Succeed<UnlinkAndroidDeviceID>(client, {.AndroidDeviceId = androidId});
    Succeed<UnlinkIOSDeviceID>(client, {});
    const UserAccountInfo unlinked = Account(client);

    ASSERT_TRUE(linked.CustomIdInfo && linked.AndroidDeviceInfo && linked.IosDeviceInfo);
    EXPECT_EQ(linked.CustomIdInfo->CustomId, customId);
    EXPECT_EQ(linked.AndroidDeviceInfo->AndroidDeviceId, androidId);
    EXPECT_FALSE(unlinked.CustomIdInfo);
    EXPECT_FALSE(unlinked.AndroidDeviceInfo);
    EXPECT_FALSE(unlinked.IosDeviceInfo);
}

TEST_F(BackendClientAccountTest, AccountInfoCarriesTheTitleFactsAsDatesAndNames)
{
    BackendClient client;
    LogIn(client);

    const UserAccountInfo account = Account(client);

    ASSERT_TRUE(account.TitleInfo);
    EXPECT_EQ(account.TitleInfo->Origination, UserOrigination::CustomId);
    EXPECT_GT(account.Created.Year(), 2000);
    EXPECT_EQ(account.TitleInfo->Created, account.Created);
    EXPECT_TRUE(account.TitleInfo->LastLogin.has_value());
    EXPECT_EQ(account.TitleInfo->isBanned.value_or(false), false);
}

struct LinkConflict
{
    const char* Name;
    BackendErrorCode Expected;
};

TEST_F(BackendClientAccountTest, LinkConflictsFailWithTheirPublishedCodes)
{
    BackendClient owner;
    const std::string ownerCustomId = NewCustomId();
    const std::string deviceId = "android-" + NewCustomId();
    LogIn(owner, ownerCustomId);
    Succeed<LinkAndroidDeviceID>(owner, {.AndroidDeviceId = deviceId});
    BackendClient other;
    LogIn(other);

    const BackendError customIdTaken =
        Fail<LinkCustomID>(other, {.CustomId = ownerCustomId, .ForceLink = false});
    const BackendError deviceTaken =
        Fail<LinkAndroidDeviceID>(other, {.AndroidDeviceId = deviceId, .ForceLink = false});
    const BackendError alreadyLinked = Fail<LinkCustomID>(other, {.CustomId = NewCustomId()});
    const BackendError customIdMissing = Fail<UnlinkCustomID>(other, {.CustomId = ownerCustomId});
    const BackendError deviceMissing =
        Fail<UnlinkAndroidDeviceID>(other, {.AndroidDeviceId = "no-such-device"});
    Succeed<LinkAndroidDeviceID>(other, {.AndroidDeviceId = deviceId, .ForceLink = true});

    EXPECT_EQ(customIdTaken.Error, BackendErrorCode::LinkedIdentifierAlreadyClaimed);
    EXPECT_EQ(deviceTaken.Error, BackendErrorCode::LinkedDeviceAlreadyClaimed);
    EXPECT_EQ(alreadyLinked.Error, BackendErrorCode::AccountAlreadyLinked);
    EXPECT_EQ(customIdMissing.Error, BackendErrorCode::CustomIdNotLinked);
    EXPECT_EQ(deviceMissing.Error, BackendErrorCode::DeviceNotLinked);
    EXPECT_FALSE(Account(owner).AndroidDeviceInfo);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
