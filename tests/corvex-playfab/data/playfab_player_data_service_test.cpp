#include "corvex-playfab/client/backend_static_client.h"
#include "corvex/authentication/authentication_exception.h"
#include "corvex/data/data_exception.h"
#include "runtime/errors.h"
#include "tests/corvex-playfab/data/playfab_player_data_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::PlayerDataServiceTests
{
namespace
{

using Data::DataErrorCode;
using Data::DataException;
using Data::DataOperationResult;
using Data::JsonValue;
using Data::ObjectUpdate;
using PlayFabLocal::FaultKind;
using Testing::Await;
using Testing::FailureOf;
using Testing::ThrownAtTheCall;

class PlayFabPlayerDataServiceTest : public Testing::PlayFabPlayerDataFixture
{
public:
    /// The body of the last request to `path` ("/Object/SetObjects").
    nlohmann::json LastBodyTo(const std::string& path) const
    {
        nlohmann::json last;
        for (const auto& request : ReceivedRequests())
        {
            if (request.value("path", std::string()) == path)
            {
                last = request["body"];
            }
        }
        return last;
    }
};

std::vector<DataOperationResult> ResultsOf(const Data::UpdateObjectsResult& result)
{
    std::vector<DataOperationResult> results;
    for (const auto& item : result.Results())
    {
        results.push_back(item.Result());
    }
    return results;
}

TEST_F(PlayFabPlayerDataServiceTest, EntityObjectsAreWrittenAndReadUnderProfileVersions)
{
    Start(PlayerDataBackend::Entities);
    using enum DataOperationResult;

    const auto created = Await(playerData->UpdatePlayerObjectsAsync(
        {ObjectUpdate::UpdateOrCreate("settings", JsonValue{{"music", true}}),
         ObjectUpdate::UpdateOrCreate("note", R"("hello")")},
        std::nullopt));
    const auto all = Await(playerData->GetPlayerObjectsAsync({}, false, std::nullopt));
    const auto note = Await(playerData->GetPlayerObjectsAsync({"note"}, true, std::nullopt));
    const auto updated = Await(playerData->UpdatePlayerObjectsAsync(
        {ObjectUpdate::UpdateOrCreate("note", R"("again")"), ObjectUpdate::Delete("settings"),
         ObjectUpdate::Delete("never-there")},
        created.Version()));

    EXPECT_EQ(ResultsOf(created), (std::vector{Created, Created}));
    EXPECT_EQ(created.Version(), "1");
    EXPECT_EQ(all.Version(), "1");
    ASSERT_EQ(all.Objects().size(), 2U);
    const bool noteFirst = all.Objects()[0].Key() == "note";
    EXPECT_EQ(*all.Objects()[noteFirst ? 1 : 0].DataObject(), (JsonValue{{"music", true}}));
    EXPECT_EQ(all.Objects()[noteFirst ? 0 : 1].ToType<std::string>(), "hello");
    ASSERT_EQ(note.Objects().size(), 1U);
    EXPECT_EQ(note.Objects()[0].SerializedDataObject(), R"("hello")");
    EXPECT_EQ(ResultsOf(updated), (std::vector{Updated, Deleted, None}));
    EXPECT_EQ(updated.Results()[2].Reason(), "The object does not exist.");
    EXPECT_EQ(updated.Version(), "2");
    const nlohmann::json set = LastBodyTo("/Object/SetObjects");
    EXPECT_EQ(set["ExpectedProfileVersion"], 1);
    EXPECT_EQ(set["Objects"][0]["EscapedDataObject"], R"("again")");
    EXPECT_EQ(set["Objects"][0]["DataObject"], R"("again")");
    EXPECT_EQ(set["Objects"][1]["DeleteObject"], true);
}

TEST_F(PlayFabPlayerDataServiceTest, AStaleEntityVersionIsAMismatchAndAMissingKeyIsNotFound)
{
    Start(PlayerDataBackend::Entities);
    Await(playerData->UpdatePlayerObjectsAsync({ObjectUpdate::UpdateOrCreate("a", JsonValue(1))},
                                               std::nullopt));
    Await(playerData->UpdatePlayerObjectsAsync({ObjectUpdate::UpdateOrCreate("a", JsonValue(2))},
                                               std::nullopt));

    const DataException stale = FailureOf<DataException>(
        playerData->UpdatePlayerObjectsAsync({ObjectUpdate::UpdateOrCreate("a", JsonValue(3))}, " 1 "));
    const DataException missing =
        FailureOf<DataException>(playerData->GetPlayerObjectsAsync({"a", "b"}, false, std::nullopt));
    const auto newer = Await(playerData->GetPlayerObjectsAsync({"a"}, false, "abc"));

    EXPECT_EQ(stale.ErrorCode(), DataErrorCode::DataVersionMismatch);
    EXPECT_EQ(stale.Message(), "Data version does not match the expected version.");
    EXPECT_EQ(stale.Corvex(), corvex);
    EXPECT_EQ(LastBodyTo("/Object/SetObjects")["ExpectedProfileVersion"], 1);
    EXPECT_EQ(missing.ErrorCode(), DataErrorCode::DataNotFound);
    EXPECT_EQ(missing.Message(), "Object with key 'b' does not exist.");
    EXPECT_EQ(newer.Objects().at(0).ToType<int>(), 2);
    EXPECT_EQ(logs.Count(Logging::LogType::Warning,
                         "Entity backend does not support 'newerThanVersion' parameter, "
                         "all objects will be retrieved."),
              1);
}

TEST_F(PlayFabPlayerDataServiceTest, UserDataObjectsNeedKeysAndIgnoreTheExpectedVersion)
{
    Start(PlayerDataBackend::UserData);

    const auto written = Await(playerData->UpdatePlayerObjectsAsync(
        {ObjectUpdate::UpdateOrCreate("a", JsonValue{{"level", 3}}),
         ObjectUpdate::UpdateOrCreate("b", "[1, 2]"), ObjectUpdate::UpdateOrCreate("b", "[3]"),
         ObjectUpdate::Delete("c")},
        "not a version"));
    const auto parsed = Await(playerData->GetPlayerObjectsAsync({"a", "b", "missing"}, false, std::nullopt));
    const auto text = Await(playerData->GetPlayerObjectsAsync({"b"}, true, std::nullopt));
    const auto unchanged = Await(playerData->GetPlayerObjectsAsync({"a"}, false, written.Version()));

    using enum DataOperationResult;
    EXPECT_EQ(ResultsOf(written), (std::vector{Updated, Updated, Updated, Deleted}));
    EXPECT_EQ(written.Version(), "1");
    EXPECT_EQ(LastBodyTo("/Client/UpdateUserData")["Data"],
              (nlohmann::json{{"a", R"({"level":3})"}, {"b", "[3]"}}));
    EXPECT_EQ(LastBodyTo("/Client/UpdateUserData")["KeysToRemove"], nlohmann::json::array({"c"}));
    ASSERT_EQ(parsed.Objects().size(), 2U);
    EXPECT_EQ(parsed.Objects()[0].DataObject()->at("level"), 3);
    EXPECT_EQ(parsed.Objects()[1].ToArray().size(), 1U);
    EXPECT_EQ(text.Objects().at(0).SerializedDataObject(), "[3]");
    EXPECT_TRUE(unchanged.Objects().empty());
    EXPECT_EQ(LastBodyTo("/Client/GetUserData")["IfChangedFromDataVersion"], 1);
    EXPECT_EQ(ThrownAtTheCall<Runtime::ArgumentException>(
                  [&] { playerData->GetPlayerObjectsAsync({}, false, std::nullopt); }),
              "User data backend requires object keys to be specified.");
    EXPECT_EQ(ThrownAtTheCall<Runtime::ArgumentException>(
                  [&] { playerData->GetPlayerObjectsAsync({"a"}, false, "abc"); }),
              "Invalid version: 'abc', expected an unsigned integer value.");
}

TEST_F(PlayFabPlayerDataServiceTest, ArgumentsAreCheckedBeforeAnyRequest)
{
    Start(PlayerDataBackend::Entities);
    const size_t before = ReceivedRequests().size();
    const ObjectUpdate empty("k", std::nullopt, "", false);
    struct Case
    {
        std::function<void()> call;
        const char* message;
        const char* parameter;
    };
    const std::vector<Case> cases{
        {[&] { playerData->GetFilesAsync({"bad name"}); },
         "File name 'bad name' contains invalid characters.", "fileNames"},
        {[&] { playerData->BeginFileUploadsAsync({}, std::nullopt); }, "File names cannot be null or empty.",
         "fileNames"},
        {[&] { playerData->EndFileUploadsAsync({"a.bin"}, "x"); },
         "Invalid version: 'x', expected an integer value.", ""},
        {[&] { playerData->AbortFileUploadsAsync({"a/b"}, std::nullopt); },
         "File name 'a/b' contains invalid characters.", "fileNames"},
        {[&] { playerData->DeleteFilesAsync({"a.bin"}, "99999999999"); },
         "Invalid version: '99999999999', expected an integer value.", ""},
        {[&] {
             playerData->GetPlayerObjectsAsync({"ok", "not ok"}, false, std::nullopt);
         },
         "Object key 'not ok' is invalid.", "keys"},
        {[&] { playerData->UpdatePlayerObjectsAsync({}, std::nullopt); }, "The updates list is empty.",
         "updates"},
        {[&] { playerData->UpdatePlayerObjectsAsync({ObjectUpdate::Delete("../up")}, std::nullopt); },
         "Object key '../up' is invalid.", "updates"},
        {[&] {
             playerData->UpdatePlayerObjectsAsync({ObjectUpdate::Delete("fine"), empty}, std::nullopt);
         },
         "Object data for key 'k' is missing, either DataObject or SerializedDataObject must be provided.",
         "updates"},
        {[&] { playerData->UpdatePlayerObjectsAsync({ObjectUpdate::Delete("fine")}, "seven"); },
         "Invalid version: 'seven', expected an integer value.", ""},
    };
    for (const Case& row : cases)
    {
        try
        {
            row.call();
            ADD_FAILURE() << "nothing was thrown for: " << row.message;
        }
        catch (const Runtime::ArgumentException& error)
        {
            EXPECT_EQ(error.Message(), row.message);
            EXPECT_EQ(error.ParamName(), row.parameter);
        }
    }
    Runtime::MainThreadDispatcher::Instance().Pump();
    EXPECT_EQ(ReceivedRequests().size(), before);

    client->ForgetAllCredentials();
    EXPECT_EQ(ThrownAtTheCall<Runtime::InvalidOperationException>([&] { playerData->GetFilesAsync({}); }),
              "The player is not authenticated.");
}

class PlayerDataErrorTest : public PlayFabPlayerDataServiceTest,
                            public ::testing::WithParamInterface<PlayerDataBackend>
{
};

TEST_P(PlayerDataErrorTest, BackendErrorsMapToDataAndAccountExceptions)
{
    struct Case
    {
        const char* error;
        DataErrorCode code;
    };
    const std::vector<Case> dataErrors{
        {"FileNotFound", DataErrorCode::DataNotFound},
        {"NoEntityFileOperationPending", DataErrorCode::DataNotFound},
        {"OverLimit", DataErrorCode::DataLimitExceeded},
        {"EntityFileOperationPending", DataErrorCode::DataOperationPending},
        {"EntityProfileVersionMismatch", DataErrorCode::DataVersionMismatch},
        {"InvalidParams", DataErrorCode::Unknown},
    };
    Start(GetParam());
    const std::string operation = GetParam() == PlayerDataBackend::Entities ? "GetObjects" : "GetUserData";
    const auto read = [&] { return playerData->GetPlayerObjectsAsync({"a"}, false, std::nullopt); };
    for (const Case& row : dataErrors)
    {
        Backend().SetFault(operation, {.kind = FaultKind::ErrorCode, .errorName = row.error, .times = 1});
        const DataException error = FailureOf<DataException>(read());
        EXPECT_EQ(error.ErrorCode(), row.code) << row.error;
        if (row.code == DataErrorCode::Unknown)
        {
            EXPECT_EQ(error.Message(), "Injected fault: InvalidParams");
        }
    }
    for (const auto& [name, code] :
         {std::pair{"AccountBanned", Authentication::AuthenticationErrorCode::AccountBanned},
          std::pair{"AccountNotFound", Authentication::AuthenticationErrorCode::AccountNotFound}})
    {
        Backend().SetFault(operation, {.kind = FaultKind::ErrorCode, .errorName = name, .times = 1});
        EXPECT_EQ(FailureOf<Authentication::AuthenticationException>(read()).ErrorCode(), code);
    }
    EXPECT_EQ(logs.Count(Logging::LogType::Warning, "Injected fault"), 8);
}

INSTANTIATE_TEST_SUITE_P(BothStores, PlayerDataErrorTest,
                         ::testing::Values(PlayerDataBackend::Entities, PlayerDataBackend::UserData),
                         [](const auto& info)
                         { return info.param == PlayerDataBackend::Entities ? "Entities" : "UserData"; });

TEST_F(PlayFabPlayerDataServiceTest, AnswersThatCannotBeReadFailAsUnknownAndTheServiceGoesOn)
{
    Start(PlayerDataBackend::UserData);
    Backend::UpdateUserDataRequest broken;
    broken.Data = Backend::JsonMap<std::string>{{"broken", "{not json"}};
    Testing::Succeed<Backend::UpdateUserData>(*client, broken);
    Await(playerData->UpdatePlayerObjectsAsync({ObjectUpdate::UpdateOrCreate("big", std::string(3000, 'x'))},
                                               std::nullopt));

    const DataException notJson =
        FailureOf<DataException>(playerData->GetPlayerObjectsAsync({"broken"}, false, std::nullopt));
    const auto asText = Await(playerData->GetPlayerObjectsAsync({"broken"}, true, std::nullopt));
    BackendStaticClient::Settings().MaxAnswerBytes = 2048;
    const DataException tooLarge =
        FailureOf<DataException>(playerData->GetPlayerObjectsAsync({"big"}, true, std::nullopt));
    BackendStaticClient::Settings().MaxAnswerBytes = 8 * 1024 * 1024;
    const auto large = Await(playerData->GetPlayerObjectsAsync({"big"}, true, std::nullopt));

    EXPECT_EQ(notJson.ErrorCode(), DataErrorCode::Unknown);
    EXPECT_TRUE(notJson.Message().starts_with("The object 'broken' does not hold JSON."))
        << notJson.Message();
    EXPECT_NE(notJson.InnerException(), nullptr);
    EXPECT_EQ(asText.Objects().at(0).SerializedDataObject(), "{not json");
    EXPECT_EQ(tooLarge.ErrorCode(), DataErrorCode::Unknown);
    EXPECT_EQ(tooLarge.Message(),
              "The backend could not be reached: The answer is larger than the limit of 2048 bytes.");
    EXPECT_EQ(large.Objects().at(0).SerializedDataObject()->size(), 3000U);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::PlayerDataServiceTests
