#include "tests/tools/playfab-local/backend_fixture.h"

#include <fstream>

namespace PlayFabLocal::Testing
{
namespace
{

TEST_F(BackendTest, TheRequestLogKeepsEveryRequestWithItsCredentialsMasked)
{
    LocalBackendOptions options = Options();
    options.requestLogPath = folder.File("requests.log");
    StartBackend(options);
    const Session session = Login("player");
    PostAs(session, "/Client/GetTitleData", {{"Keys", {"AdAppId"}}});
    const Answer begun =
        PostAs(session, "/File/InitiateFileUploads", {{"Entity", EntityOf(session)}, {"FileNames", {"f"}}});
    const std::string uploadUrl = begun.body["data"]["UploadDetails"][0]["UploadUrl"];
    Put(uploadUrl, R"({"save":1})");
    Post("/Client/GetTitlePublicKey", {{"TitleId", "T35T"}, {"TitleSharedSecret", "hush"}});

    const std::vector<nlohmann::json> lines = ReadLogLines(options.requestLogPath);
    std::ifstream file{options.requestLogPath};
    const std::string text{std::istreambuf_iterator<char>{file}, {}};

    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["operation"], "LoginWithCustomID");
    EXPECT_EQ(lines[0]["body"]["CustomId"], "player");
    EXPECT_EQ(lines[1]["path"], "/Client/GetTitleData");
    EXPECT_EQ(lines[1]["headers"]["X-Authorization"], "***");
    EXPECT_EQ(lines[2]["headers"]["X-EntityToken"], "***");
    EXPECT_EQ(lines[3]["operation"], "UploadFile");
    EXPECT_EQ(lines[3]["path"], "/_files/upload/***");
    EXPECT_EQ(lines[3]["body"], (nlohmann::json{{"bytes", 10}}));
    EXPECT_EQ(lines[4]["body"]["TitleSharedSecret"], "***");
    EXPECT_FALSE(lines[1]["headers"].contains("REMOTE_PORT"));
    for (const std::string& secret : {session.ticket, session.entityToken,
                                      uploadUrl.substr(uploadUrl.rfind('/') + 1), std::string{"hush"}})
    {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

TEST_F(BackendTest, ALongBodyIsLoggedByItsLengthAndStartWithItsSecretsMasked)
{
    LocalBackendOptions options = Options();
    options.requestLogPath = folder.File("requests.log");
    StartBackend(options);
    const nlohmann::json body{{"EntityToken", "secret-token"},
                              {"Keys", std::vector<std::string>(20000, "key")}};
    Post("/Client/GetTitleData", body);

    const std::vector<nlohmann::json> lines = ReadLogLines(options.requestLogPath);
    std::ifstream file{options.requestLogPath};
    const std::string text{std::istreambuf_iterator<char>{file}, {}};

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["body"]["bytes"], body.dump().size());
    const std::string start = lines[0]["body"]["start"];
    EXPECT_EQ(start.size(), 16u * 1024);
    EXPECT_EQ(start.rfind(R"({"EntityToken":"***","Keys":["key","key")", 0), 0u) << start.substr(0, 80);
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
    EXPECT_LT(text.size(), 2u * 16 * 1024 + 1024) << "the start, escaped once more, and the headers";
}

} // namespace
} // namespace PlayFabLocal::Testing
