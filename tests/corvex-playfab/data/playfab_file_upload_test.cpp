#include "corvex/data/data_exception.h"
#include "corvex/data/player_data_service_extensions.h"
#include "corvex/storage/storage_exceptions.h"
#include "runtime/errors.h"
#include "tests/corvex-playfab/data/playfab_player_data_fixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::FileUploadTests
{
namespace
{

using Data::DataErrorCode;
using Data::DataException;
using Data::PlayerDataServiceExtensions;
using PlayFabLocal::Fault;
using PlayFabLocal::FaultKind;
using Testing::Await;
using Testing::FailureOf;

std::vector<std::byte> Bytes(size_t count)
{
    std::vector<std::byte> bytes(count);
    for (size_t index = 0; index < count; ++index)
    {
        bytes[index] = static_cast<std::byte>(index * 7 % 251);
    }
    return bytes;
}

class PlayFabFileUploadTest : public Testing::PlayFabPlayerDataFixture
{
public:
    void SetUp() override
    {
        PlayFabPlayerDataFixture::SetUp();
        Start(PlayerDataBackend::Entities);
        folder = std::filesystem::temp_directory_path() / ("tarn-upload-" + NewCustomId());
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        PlayFabPlayerDataFixture::TearDown();
    }

    PlayerDataServiceExtensions::ProgressReceiver Recorder()
    {
        return [this](float value) { progress.push_back(value); };
    }

    /// The requests of `operation` ("UploadFile") the backend received.
    std::vector<nlohmann::json> RequestsOf(const std::string& operation) const
    {
        std::vector<nlohmann::json> found;
        for (const auto& request : ReceivedRequests())
        {
            if (request.value("operation", std::string()) == operation)
            {
                found.push_back(request);
            }
        }
        return found;
    }

    /// A fault that hands out `location` as the upload location of the next begin.
    static Fault HandingOut(const std::string& location)
    {
        return {.kind = FaultKind::EditAnswer, .times = 1, .editAnswer = [location](nlohmann::json& data) {
                    data["UploadDetails"][0]["UploadUrl"] = location;
                }};
    }

    std::filesystem::path folder;
    std::vector<float> progress;
};

TEST_F(PlayFabFileUploadTest, AWholeUploadReportsItsStepsAndLeavesTheFileOnTheBackend)
{
    const std::vector<std::byte> bytes = Bytes(3000);

    const Data::EndFileUploadsResult result =
        Await(PlayerDataServiceExtensions::UploadFileAsync(playerData, "save.bin", bytes, Recorder()));

    ASSERT_EQ(result.Files().size(), 1U);
    const Data::FileMetadata& file = result.Files()[0];
    EXPECT_EQ(file.FileName(), "save.bin");
    EXPECT_EQ(file.SizeInBytes(), 3000);
    EXPECT_FALSE(file.Checksum().empty());
    EXPECT_TRUE(file.LastModifiedTime());
    EXPECT_EQ(result.Version(), "1");
    ASSERT_GE(progress.size(), 3U);
    EXPECT_EQ(progress[0], 0.0f);
    EXPECT_EQ(progress[1], PlayerDataServiceExtensions::BeginFileUploadsProgress);
    EXPECT_EQ(progress.back(), PlayerDataServiceExtensions::UploadFileProgress);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    const std::vector<nlohmann::json> puts = RequestsOf("UploadFile");
    ASSERT_EQ(puts.size(), 1U);
    std::set<std::string> headers;
    for (const auto& [name, value] : puts[0]["headers"].items())
    {
        headers.insert(name);
    }
    EXPECT_EQ(headers, (std::set<std::string>{"Content-Length", "Host"}));
    EXPECT_EQ(puts[0]["headers"]["Content-Length"], "3000");
    EXPECT_EQ(RequestsOf("FinalizeFileUploads").at(0)["body"]["ProfileVersion"], 0);

    const std::string& address = file.DownloadUri();
    const size_t path = address.find('/', address.find("//") + 2);
    const httplib::Result download = httplib::Client(address.substr(0, path)).Get(address.substr(path));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->body, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const Data::GetFilesResult files = Await(playerData->GetFilesAsync({}));
    ASSERT_EQ(files.Files().size(), 1U);
    EXPECT_EQ(files.Files()[0].Checksum(), file.Checksum());
    EXPECT_EQ(Await(playerData->DeleteFilesAsync({"save.bin"}, files.Version())).Version(), "2");
    EXPECT_TRUE(Await(playerData->GetFilesAsync({})).Files().empty());
}

TEST(PlayerDataServiceExtensionsTest, TheTransferShareIsReportedBetweenTheBeginAndTheEndSteps)
{
    EXPECT_EQ(PlayerDataServiceExtensions::TransferProgress(-1), 0.1f);
    EXPECT_EQ(PlayerDataServiceExtensions::TransferProgress(0), 0.1f);
    EXPECT_EQ(PlayerDataServiceExtensions::TransferProgress(0.5), 0.1f + 0.5f * 0.79999995f);
    EXPECT_EQ(PlayerDataServiceExtensions::TransferProgress(1), 0.1f + 0.79999995f);
    EXPECT_EQ(PlayerDataServiceExtensions::TransferProgress(2), 0.1f + 0.79999995f);
    EXPECT_LT(PlayerDataServiceExtensions::TransferProgress(1), 1.0f);
}

TEST_F(PlayFabFileUploadTest, AFailedTransferFailsTheUploadAndLeavesItBegun)
{
    Backend().SetFault("UploadFile", {.kind = FaultKind::HttpStatus, .httpStatus = 503, .times = 1});

    const Runtime::Exception refused = FailureOf<Runtime::Exception>(
        PlayerDataServiceExtensions::UploadFileAsync(playerData, "save.bin", Bytes(100), Recorder()));
    const Runtime::Exception tooLarge = FailureOf<Runtime::Exception>(
        PlayerDataServiceExtensions::UploadFileAsync(playerData, "large.bin", Bytes(5000), Recorder()));
    const DataException pending =
        FailureOf<DataException>(playerData->BeginFileUploadsAsync({"save.bin"}, std::nullopt));

    EXPECT_EQ(refused.Message(), "The upload failed with HTTP status 503.");
    EXPECT_EQ(tooLarge.Message(), "The upload failed with HTTP status 413.");
    EXPECT_EQ(progress.back(), PlayerDataServiceExtensions::UploadFileProgress);
    EXPECT_EQ(pending.ErrorCode(), DataErrorCode::DataOperationPending);
    EXPECT_TRUE(RequestsOf("FinalizeFileUploads").empty());
    EXPECT_TRUE(RequestsOf("AbortFileUploads").empty());
}

TEST_F(PlayFabFileUploadTest, ALocationOfAnotherSchemeOrOutsideTheAllowedFoldersAbortsTheUpload)
{
    struct Case
    {
        std::string location;
        std::string message;
    };
    const std::vector<Case> cases{
        {"ftp://files.example.test/save.bin", "The specified URI scheme 'ftp' is not supported."},
        {"file:///etc/tarn-save.bin",
         "The upload location 'file:///etc/tarn-save.bin' is outside the folders that "
         "uploads may write to."},
        {"file://elsewhere.example.test/tmp/save.bin",
         "The upload location 'file://elsewhere.example.test/tmp/save.bin' names another machine."},
        {"file://" + (folder / ".." / ".." / "etc" / "x").string(), ""},
    };
    for (const Case& row : cases)
    {
        Backend().SetFault("InitiateFileUploads", HandingOut(row.location));

        const Runtime::NotSupportedException error = FailureOf<Runtime::NotSupportedException>(
            PlayerDataServiceExtensions::UploadFileAsync(playerData, "save.bin", Bytes(10)));

        if (!row.message.empty())
        {
            EXPECT_EQ(error.Message(), row.message);
        }
    }
    const std::vector<nlohmann::json> aborts = RequestsOf("AbortFileUploads");
    ASSERT_EQ(aborts.size(), cases.size());
    EXPECT_EQ(aborts[0]["body"]["FileNames"], nlohmann::json::array({"save.bin"}));
    EXPECT_TRUE(RequestsOf("UploadFile").empty());
    EXPECT_FALSE(std::filesystem::exists("/etc/tarn-save.bin"));
    Await(playerData->BeginFileUploadsAsync({"save.bin"}, std::nullopt));
}

TEST_F(PlayFabFileUploadTest, ALocalFileLocationIsWrittenOnThisMachine)
{
    const std::filesystem::path target = folder / "local save.bin";
    std::ofstream(target) << "older and longer content";
    Backend().SetFault("InitiateFileUploads", HandingOut("file://" + folder.string() + "/local%20save.bin"));
    const std::vector<std::byte> bytes = Bytes(1500);

    // The backend never saw the bytes, so its end step finds nothing to commit; that failure passes through.
    const DataException end = FailureOf<DataException>(
        PlayerDataServiceExtensions::UploadFileAsync(playerData, "save.bin", bytes, Recorder()));

    std::ifstream written(target, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(content, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.1f, 0.9f}));
    EXPECT_EQ(end.ErrorCode(), DataErrorCode::DataNotFound);
    EXPECT_EQ(RequestsOf("FinalizeFileUploads").size(), 1U);
    EXPECT_TRUE(RequestsOf("UploadFile").empty());
}

TEST_F(PlayFabFileUploadTest, ACancelledUploadStopsTheTransferAndKeepsTheBegunUpload)
{
    Backend().SetFault("UploadFile", {.kind = FaultKind::Hang});
    const Runtime::CancellationTokenSource cancellation;
    const Runtime::Task<Data::EndFileUploadsResult> upload = PlayerDataServiceExtensions::UploadFileAsync(
        playerData, "save.bin", Bytes(100), Recorder(), cancellation.Token());
    ASSERT_TRUE(Runtime::PumpUntil([&] { return !RequestsOf("UploadFile").empty(); }));

    cancellation.Cancel();

    EXPECT_TRUE(upload.IsCanceled());
    Backend().ClearFault("UploadFile");
    const DataException pending =
        FailureOf<DataException>(playerData->BeginFileUploadsAsync({"save.bin"}, std::nullopt));
    EXPECT_EQ(pending.ErrorCode(), DataErrorCode::DataOperationPending);
    EXPECT_TRUE(RequestsOf("AbortFileUploads").empty());
    // The bytes may all be on their way before the cancel (the transfer's own progress then reads 0.9),
    // but the upload never went on to its end step.
    EXPECT_TRUE(RequestsOf("FinalizeFileUploads").empty());
}

TEST_F(PlayFabFileUploadTest, ALocalFileIsStreamedUnderItsOwnNameUnlessOneIsGiven)
{
    const std::filesystem::path source = folder / "replay.bin";
    const std::vector<std::byte> bytes = Bytes(2000);
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const auto ownName = Await(PlayerDataServiceExtensions::UploadFileAsync(playerData, source.string(), ""));
    const auto givenName =
        Await(PlayerDataServiceExtensions::UploadFileAsync(playerData, source.string(), "copy.bin"));

    EXPECT_EQ(ownName.Files().at(0).FileName(), "replay.bin");
    EXPECT_EQ(ownName.Files().at(0).SizeInBytes(), 2000);
    EXPECT_EQ(givenName.Files().size(), 2U);
    EXPECT_EQ(RequestsOf("UploadFile").at(1)["body"]["bytes"], 2000);
}

TEST_F(PlayFabFileUploadTest, BadArgumentsFailTheTaskBeforeAnyRequest)
{
    const size_t before = ReceivedRequests().size();

    const auto empty =
        PlayerDataServiceExtensions::UploadFileAsync(playerData, "save.bin", std::vector<std::byte>{});
    const auto badName = PlayerDataServiceExtensions::UploadFileAsync(playerData, "bad name", Bytes(1));
    const auto badPathName =
        PlayerDataServiceExtensions::UploadFileAsync(playerData, (folder / "none").string(), "also bad");
    const std::string missingPath = (folder / "missing.bin").string();
    const auto missing = PlayerDataServiceExtensions::UploadFileAsync(playerData, missingPath, "");

    const Runtime::ArgumentException emptyError = FailureOf<Runtime::ArgumentException>(empty);
    EXPECT_EQ(emptyError.Message(), "The specified file data is empty.");
    EXPECT_EQ(emptyError.ParamName(), "fileData");
    EXPECT_EQ(FailureOf<Runtime::ArgumentException>(badName).Message(),
              "The specified file name 'bad name' is invalid.");
    EXPECT_EQ(FailureOf<Storage::FileNotFoundException>(badPathName).Message(),
              "The specified file does not exist.");
    const Storage::FileNotFoundException missingError = FailureOf<Storage::FileNotFoundException>(missing);
    EXPECT_EQ(missingError.FileName(), missingPath);
    EXPECT_EQ(ReceivedRequests().size(), before);
}

TEST_F(PlayFabFileUploadTest, EndingWithoutAVersionSendsTheLatestProfileVersionSeen)
{
    const auto fresh = FailureOf<DataException>(playerData->EndFileUploadsAsync({"save.bin"}, std::nullopt));
    Await(PlayerDataServiceExtensions::UploadFileAsync(playerData, "first.bin", Bytes(10)));
    Await(playerData->BeginFileUploadsAsync({"second.bin"}, std::nullopt));
    Await(playerData->AbortFileUploadsAsync({"second.bin"}, std::nullopt));
    FailureOf<DataException>(playerData->EndFileUploadsAsync({"second.bin"}, std::nullopt));

    const std::vector<nlohmann::json> ends = RequestsOf("FinalizeFileUploads");
    EXPECT_EQ(fresh.ErrorCode(), DataErrorCode::DataNotFound);
    ASSERT_EQ(ends.size(), 3U);
    EXPECT_EQ(ends[0]["body"]["ProfileVersion"], 0);
    EXPECT_EQ(ends[2]["body"]["ProfileVersion"], 1);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::FileUploadTests
