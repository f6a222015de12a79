#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;

class BackendClientPlayerDataTest : public Testing::LocalBackendTest
{
protected:
    void SetUp() override
    {
        LocalBackendTest::SetUp();
        const LoginResult login = LogIn(_client);
        _entity = {.Id = login.EntityToken->Entity->Id, .Type = login.EntityToken->Entity->Type};
    }

    /// Sends `bytes` to an upload location the way the services do: a PUT of the raw bytes.
    void Upload(const std::string& url, const std::string& bytes)
    {
        const std::string base = Backend().Url();
        ASSERT_TRUE(url.starts_with(base)) << url;
        httplib::Client http(base);
        const auto answer = http.Put(url.substr(base.size()), bytes, "application/octet-stream");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status / 100, 2) << answer->status;
    }

    BackendClient _client;
    const BackendDataClient _data{_client.AuthenticationContext()};
    EntityKey _entity;
};

TEST_F(BackendClientPlayerDataTest, UserDataRoundTripsWithItsVersion)
{
    const auto first = Succeed<UpdateUserData>(
        _client, {.Data = JsonMap<std::string>{{"EnableDebugMenu", "true"}, {"Coins", "12"}},
                  .Permission = UserDataPermission::Public});
    const auto second = Succeed<UpdateUserData>(_client, {.KeysToRemove = std::vector<std::string>{"Coins"}});
    const auto read =
        Succeed<GetUserData>(_client, {.Keys = std::vector<std::string>{"EnableDebugMenu", "Coins"}});
    const auto unchanged = Succeed<GetUserData>(_client, {.IfChangedFromDataVersion = second.DataVersion});

    EXPECT_GT(second.DataVersion, first.DataVersion);
    EXPECT_EQ(read.DataVersion, second.DataVersion);
    ASSERT_TRUE(read.Data);
    ASSERT_EQ(read.Data->size(), 1U);
    const UserDataRecord& record = read.Data->begin()->second;
    EXPECT_EQ(read.Data->begin()->first, "EnableDebugMenu");
    EXPECT_EQ(record.Value, "true");
    EXPECT_EQ(record.Permission, UserDataPermission::Public);
    EXPECT_GT(record.LastUpdated.Year(), 2000);
    EXPECT_TRUE(!unchanged.Data || unchanged.Data->empty());
}

TEST_F(BackendClientPlayerDataTest, ObjectsComeBackParsedOrEscapedWithTheProfileVersion)
{
    Json flag = true;
    Json progress = Json::parse(R"({"level": 4, "stars": [3, 2]})");
    const auto written = Succeed<SetObjects>(
        _data, {.Entity = _entity,
                .Objects = {{.DataObject = flag, .ObjectName = "EnableDebugMenu"},
                            {.EscapedDataObject = progress.dump(), .ObjectName = "Progress"}}});
    const auto parsed = Succeed<GetObjects>(_data, {.Entity = _entity});
    const auto escaped = Succeed<GetObjects>(_data, {.Entity = _entity, .EscapeObject = true});
    const auto removed =
        Succeed<SetObjects>(_data, {.Entity = _entity,
                                    .ExpectedProfileVersion = written.ProfileVersion,
                                    .Objects = {{.DeleteObject = true, .ObjectName = "Progress"}}});

    ASSERT_TRUE(written.SetResults);
    ASSERT_EQ(written.SetResults->size(), 2U);
    EXPECT_EQ(written.SetResults->at(0).ObjectName, "EnableDebugMenu");
    EXPECT_EQ(written.SetResults->at(0).SetResult, OperationTypes::Created);
    EXPECT_EQ(parsed.ProfileVersion, written.ProfileVersion);
    ASSERT_TRUE(parsed.Objects && parsed.Objects->contains("Progress"));
    EXPECT_EQ(parsed.Objects->find("Progress")->second.DataObject, progress);
    EXPECT_EQ(parsed.Objects->find("EnableDebugMenu")->second.DataObject, flag);
    ASSERT_TRUE(escaped.Objects && escaped.Objects->contains("Progress"));
    EXPECT_EQ(Json::parse(escaped.Objects->find("Progress")->second.EscapedDataObject.value_or("null")),
              progress);
    ASSERT_TRUE(removed.SetResults);
    EXPECT_EQ(removed.SetResults->at(0).SetResult, OperationTypes::Deleted);
    EXPECT_GT(removed.ProfileVersion, written.ProfileVersion);
}

TEST_F(BackendClientPlayerDataTest, ObjectWritesFailWithThePublishedCodes)
{
    const auto written =
        Succeed<SetObjects>(_data, {.Entity = _entity, .Objects = {{.DataObject = 1, .ObjectName = "A"}}});

    const BackendError stale = Fail<SetObjects>(_data, {.Entity = _entity,
                                                        .ExpectedProfileVersion = written.ProfileVersion + 7,
                                                        .Objects = {{.DataObject = 2, .ObjectName = "A"}}});
    std::vector<SetObject> tooMany;
    for (int index = 0; index < 6; ++index)
    {
        tooMany.push_back({.DataObject = index, .ObjectName = "Object" + std::to_string(index)});
    }
    const BackendError overLimit = Fail<SetObjects>(_data, {.Entity = _entity, .Objects = tooMany});

    EXPECT_EQ(stale.Error, BackendErrorCode::EntityProfileVersionMismatch);
    EXPECT_EQ(overLimit.Error, BackendErrorCode::OverLimit);
}

TEST_F(BackendClientPlayerDataTest, AFileIsUploadedInThreeSteps)
{
    const auto begun = Succeed<InitiateFileUploads>(_data, {.Entity = _entity, .FileNames = {"save.bin"}});
    ASSERT_TRUE(begun.UploadDetails);
    ASSERT_EQ(begun.UploadDetails->size(), 1U);
    EXPECT_EQ(begun.UploadDetails->front().FileName, "save.bin");
    Upload(begun.UploadDetails->front().UploadUrl.value_or(""), "0123456789");
    const auto ended = Succeed<FinalizeFileUploads>(
        _data, {.Entity = _entity, .FileNames = {"save.bin"}, .ProfileVersion = begun.ProfileVersion});
    const auto listed = Succeed<GetFiles>(_data, {.Entity = _entity});

    ASSERT_TRUE(ended.Metadata && ended.Metadata->contains("save.bin"));
    const GetFileMetadata& file = ended.Metadata->find("save.bin")->second;
    EXPECT_EQ(file.Size, 10);
    EXPECT_GT(file.LastModified.Year(), 2000);
    EXPECT_TRUE(file.DownloadUrl.value_or("").starts_with("http://127.0.0.1:"));
    EXPECT_FALSE(file.Checksum.value_or("").empty());
    EXPECT_GT(ended.ProfileVersion, begun.ProfileVersion);
    EXPECT_EQ(listed.ProfileVersion, ended.ProfileVersion);
    EXPECT_TRUE(listed.Metadata && listed.Metadata->contains("save.bin"));
}

TEST_F(BackendClientPlayerDataTest, FileOperationsFailWithThePublishedCodes)
{
    const BackendError nothingPending =
        Fail<FinalizeFileUploads>(_data, {.Entity = _entity, .FileNames = {"a.bin"}, .ProfileVersion = 0});
    Succeed<InitiateFileUploads>(_data, {.Entity = _entity, .FileNames = {"a.bin"}});
    const BackendError pending =
        Fail<InitiateFileUploads>(_data, {.Entity = _entity, .FileNames = {"a.bin"}});
    const BackendError notUploaded =
        Fail<FinalizeFileUploads>(_data, {.Entity = _entity, .FileNames = {"a.bin"}, .ProfileVersion = 0});
    const auto aborted = Succeed<AbortFileUploads>(_data, {.Entity = _entity, .FileNames = {"a.bin"}});
    const BackendError missing = Fail<DeleteFiles>(_data, {.Entity = _entity, .FileNames = {"never.bin"}});

    EXPECT_EQ(nothingPending.Error, BackendErrorCode::NoEntityFileOperationPending);
    EXPECT_EQ(pending.Error, BackendErrorCode::EntityFileOperationPending);
    EXPECT_EQ(notUploaded.Error, BackendErrorCode::FileNotFound);
    EXPECT_EQ(aborted.ProfileVersion, 0);
    EXPECT_EQ(missing.Error, BackendErrorCode::FileNotFound);
}

TEST_F(BackendClientPlayerDataTest, DeletedFilesAreGone)
{
    const auto begun = Succeed<InitiateFileUploads>(_data, {.Entity = _entity, .FileNames = {"gone.bin"}});
    Upload(begun.UploadDetails->front().UploadUrl.value_or(""), "x");
    Succeed<FinalizeFileUploads>(
        _data, {.Entity = _entity, .FileNames = {"gone.bin"}, .ProfileVersion = begun.ProfileVersion});

    const auto deleted = Succeed<DeleteFiles>(_data, {.Entity = _entity, .FileNames = {"gone.bin"}});
    const auto listed = Succeed<GetFiles>(_data, {.Entity = _entity});

    EXPECT_EQ(listed.ProfileVersion, deleted.ProfileVersion);
    EXPECT_TRUE(!listed.Metadata || listed.Metadata->empty());
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
