#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

class EntityFileOperationsTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        session = Login("player");
    }

    Answer FileCall(const std::string& operation, nlohmann::json request)
    {
        request["Entity"] = EntityOf(session);
        return PostAs(session, "/File/" + operation, request);
    }

    /// Begins an upload of one file and answers its upload address.
    std::string BeginUpload(const std::string& name)
    {
        const Answer answer = FileCall("InitiateFileUploads", {{"FileNames", {name}}});
        return answer.body["data"]["UploadDetails"][0]["UploadUrl"];
    }

    Session session;
};

TEST_F(EntityFileOperationsTest, AFileGoesUpByPutAndComesBackFromItsDownloadAddress)
{
    const std::string bytes{"save\0data", 9};
    const std::string uploadUrl = BeginUpload("save.bin");

    const Answer put = Put(uploadUrl, bytes);
    const Answer finalized =
        FileCall("FinalizeFileUploads", {{"FileNames", {"save.bin"}}, {"ProfileVersion", 0}});
    const auto& metadata = finalized.body["data"]["Metadata"]["save.bin"];
    const Answer download = Get(metadata["DownloadUrl"]);
    const Answer listed = FileCall("GetFiles", nlohmann::json::object());

    EXPECT_TRUE(uploadUrl.starts_with(backend->Url() + "/"));
    EXPECT_EQ(put.status, 201);
    EXPECT_EQ(finalized.body["data"]["ProfileVersion"], 1);
    EXPECT_EQ(metadata["Size"], 9);
    EXPECT_EQ(metadata["FileName"], "save.bin");
    EXPECT_EQ(metadata["LastModified"], "2025-03-01T12:00:00.000Z");
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.text, bytes);
    EXPECT_EQ(listed.body["data"]["Metadata"]["save.bin"]["Checksum"], metadata["Checksum"]);
}

TEST_F(EntityFileOperationsTest, AnUploadThatIsPendingBlocksANewOneUntilAborted)
{
    BeginUpload("save.bin");

    const Answer blocked = FileCall("InitiateFileUploads", {{"FileNames", {"save.bin"}}});
    const Answer aborted = FileCall("AbortFileUploads", {{"FileNames", {"save.bin"}}});
    const Answer again = FileCall("InitiateFileUploads", {{"FileNames", {"save.bin"}}});
    const Answer nothingPending = FileCall("AbortFileUploads", {{"FileNames", {"other.bin"}}});

    EXPECT_EQ(blocked.body["error"], "EntityFileOperationPending");
    EXPECT_EQ(blocked.body["errorCode"], 1350);
    EXPECT_EQ(aborted.status, 200);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(nothingPending.body["error"], "NoEntityFileOperationPending");
    EXPECT_EQ(nothingPending.body["errorCode"], 1351);
}

TEST_F(EntityFileOperationsTest, AnUploadLocationClosesAfterFiveMinutes)
{
    const std::string uploadUrl = BeginUpload("save.bin");
    clock.Advance(std::chrono::minutes{5});

    const Answer put = Put(uploadUrl, "late");
    const Answer restarted = FileCall("InitiateFileUploads", {{"FileNames", {"save.bin"}}});

    EXPECT_EQ(put.status, 404);
    EXPECT_EQ(restarted.status, 200);
}

TEST_F(EntityFileOperationsTest, FinalizingNeedsTheBytesAndTheCurrentVersion)
{
    BeginUpload("save.bin");

    const Answer notUploaded =
        FileCall("FinalizeFileUploads", {{"FileNames", {"save.bin"}}, {"ProfileVersion", 0}});
    const Answer staleVersion =
        FileCall("FinalizeFileUploads", {{"FileNames", {"save.bin"}}, {"ProfileVersion", 4}});

    EXPECT_EQ(notUploaded.body["error"], "FileNotFound");
    EXPECT_EQ(staleVersion.body["error"], "EntityProfileVersionMismatch");
}

TEST_F(EntityFileOperationsTest, DeletingAFileRaisesTheVersionAndForgetsIt)
{
    Put(BeginUpload("save.bin"), "bytes");
    const Answer finalized =
        FileCall("FinalizeFileUploads", {{"FileNames", {"save.bin"}}, {"ProfileVersion", 0}});
    const std::string downloadUrl = finalized.body["data"]["Metadata"]["save.bin"]["DownloadUrl"];

    const Answer deleted = FileCall("DeleteFiles", {{"FileNames", {"save.bin"}}});
    const Answer again = FileCall("DeleteFiles", {{"FileNames", {"save.bin"}}});

    EXPECT_EQ(deleted.body["data"]["ProfileVersion"], 2);
    EXPECT_EQ(again.body["error"], "FileNotFound");
    EXPECT_EQ(again.body["errorCode"], 1045);
    EXPECT_EQ(Get(downloadUrl).status, 404);
}

TEST_F(EntityFileOperationsTest, FilesBeyondTheTitlesLimitsAreRefused)
{
    const Answer tooMany = FileCall("InitiateFileUploads", {{"FileNames", {"a", "b", "c"}}});
    const Answer tooLarge = Put(BeginUpload("a"), std::string(17, 'x'));

    EXPECT_EQ(tooMany.body["error"], "OverLimit");
    EXPECT_EQ(tooLarge.status, 413);
}

TEST_F(EntityFileOperationsTest, FileNamesAreCheckedLikeTheService)
{
    const Answer invalid = FileCall("InitiateFileUploads", {{"FileNames", {"../escape"}}});
    const Answer repeated = FileCall("InitiateFileUploads", {{"FileNames", {"a", "a"}}});
    const Answer none = FileCall("InitiateFileUploads", {{"FileNames", nlohmann::json::array()}});

    for (const Answer* answer : {&invalid, &repeated, &none})
    {
        EXPECT_EQ(answer->body["error"], "InvalidParams");
        EXPECT_TRUE(answer->body["errorDetails"].contains("FileNames")) << answer->text;
    }
}

} // namespace
} // namespace PlayFabLocal::Testing
