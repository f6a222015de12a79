#include "tests/tools/playfab-local/backend_fixture.h"
#include "tools/playfab-local/api_table.h"
#include "tools/playfab-local/request_validator.h"

namespace PlayFabLocal::Testing
{
namespace
{

struct InvalidRequest
{
    const char* name;
    const char* path;
    nlohmann::json body;
    const char* field;
    const char* problem;
};

class RequestValidationTest : public BackendTest, public ::testing::WithParamInterface<InvalidRequest>
{
};

TEST_P(RequestValidationTest, AnswersInvalidParamsNamingTheField)
{
    const Session session = Login("validation");

    const Answer answer = PostAs(session, GetParam().path, GetParam().body);

    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.body["code"], 400);
    EXPECT_EQ(answer.body["status"], "BadRequest");
    EXPECT_EQ(answer.body["error"], "InvalidParams");
    EXPECT_EQ(answer.body["errorCode"], 1000);
    EXPECT_EQ(answer.body["errorMessage"], "Invalid input parameters");
    EXPECT_EQ(answer.body["errorDetails"][GetParam().field], nlohmann::json::array({GetParam().problem}))
        << answer.text;
}

INSTANTIATE_TEST_SUITE_P(
    MissingAndMistypedFields, RequestValidationTest,
    ::testing::Values(InvalidRequest{"LoginWithoutTitleId",
                                     "/Client/LoginWithCustomID",
                                     {{"CustomId", "a"}},
                                     "TitleId",
                                     "The TitleId field is required."},
                      InvalidRequest{"LoginWithoutCustomId",
                                     "/Client/LoginWithCustomID",
                                     {{"TitleId", "T35T"}},
                                     "CustomId",
                                     "The CustomId field is required."},
                      InvalidRequest{"NullCountsAsAbsent",
                                     "/Client/GetAdPlacements",
                                     {{"AppId", nullptr}},
                                     "AppId",
                                     "The AppId field is required."},
                      InvalidRequest{"StringWhereNumber",
                                     "/Client/GetTitleNews",
                                     {{"Count", "3"}},
                                     "Count",
                                     "The field Count must be a number."},
                      InvalidRequest{"FractionWhereInteger",
                                     "/Client/GetTitleNews",
                                     {{"Count", 1.5}},
                                     "Count",
                                     "The field Count must be an integer."},
                      InvalidRequest{"NegativeUnsigned",
                                     "/Client/GetUserData",
                                     {{"IfChangedFromDataVersion", -1}},
                                     "IfChangedFromDataVersion",
                                     "The field IfChangedFromDataVersion is out of range for uint32."},
                      InvalidRequest{"UnknownEnumerationText",
                                     "/Client/ReportAdActivity",
                                     {{"PlacementId", "p"}, {"RewardId", "r"}, {"Activity", "Finished"}},
                                     "Activity",
                                     "The field Activity must be one of: Opened, Closed, Start, End."},
                      InvalidRequest{"ArrayElementOfWrongKind",
                                     "/Client/GetTitleData",
                                     {{"Keys", {"a", 2}}},
                                     "Keys[1]",
                                     "The field Keys must be a string."},
                      InvalidRequest{"MapEntryOfWrongKind",
                                     "/Client/UpdateUserData",
                                     {{"Data", {{"a", 1}}}},
                                     "Data[a]",
                                     "The field Data must be a string."},
                      InvalidRequest{"NestedRequiredField",
                                     "/Object/GetObjects",
                                     {{"Entity", {{"Type", "title_player_account"}}}},
                                     "Entity.Id",
                                     "The Id field is required."},
                      InvalidRequest{"ElementOfArrayOfObjects",
                                     "/Object/SetObjects",
                                     {{"Entity", {{"Id", "x"}}}, {"Objects", {{{"DataObject", 1}}}}},
                                     "Objects[0].ObjectName",
                                     "The ObjectName field is required."},
                      InvalidRequest{"BodyThatIsNoObject", "/Client/GetTitleData", nlohmann::json::array(),
                                     "body", "The request body must be a JSON object."}),
    [](const auto& info) { return info.param.name; });

TEST_F(BackendTest, AnswersEveryMissingFieldOfARequestAtOnce)
{
    const Answer answer = Post("/Client/GetTitlePublicKey", nlohmann::json::object());

    EXPECT_EQ(answer.body["errorDetails"],
              (nlohmann::json{{"TitleId", {"The TitleId field is required."}},
                              {"TitleSharedSecret", {"The TitleSharedSecret field is required."}}}));
}

TEST_F(BackendTest, AnswersAnOperationItDoesNotServeWithInvalidApiEndpoint)
{
    const Answer answer = Post("/Client/LoginWithFacebook", {{"TitleId", "T35T"}});

    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body["error"], "InvalidAPIEndpoint");
    EXPECT_EQ(answer.body["errorCode"], 1131);
}

TEST(RequestValidatorTest, AcceptsAnyJsonValueWhereTheDescriptionTakesAnyObject)
{
    const ApiTable table = ApiTable::Load(SourcePath("assets/playfab-api/requests.json"));
    const RequestValidator validator{table};

    for (const auto& value : {nlohmann::json{1}, nlohmann::json{"text"}, nlohmann::json::array({1, 2}),
                              nlohmann::json{{"nested", {{"deep", true}}}}})
    {
        const nlohmann::json body{{"Entity", {{"Id", "e"}}},
                                  {"Objects", {{{"ObjectName", "o"}, {"DataObject", value}}}}};
        EXPECT_TRUE(validator.Validate("SetObjectsRequest", body).empty()) << value;
    }
}

TEST(RequestValidatorTest, KeepsTheServiceErrorNumbersOfTheDescription)
{
    const ApiTable table = ApiTable::Load(SourcePath("assets/playfab-api/requests.json"));

    EXPECT_EQ(table.ErrorCode("InvalidParams"), 1000);
    EXPECT_EQ(table.ErrorCode("AccountNotFound"), 1001);
    EXPECT_EQ(table.ErrorCode("EntityProfileVersionMismatch"), 1352);
    EXPECT_EQ(table.ErrorCode("NoSuchError"), std::nullopt);
}

} // namespace
} // namespace PlayFabLocal::Testing
