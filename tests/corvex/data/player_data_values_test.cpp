#include "corvex/data/data_exception.h"
#include "corvex/data/key_value_data_result.h"
#include "corvex/data/object_data.h"
#include "corvex/data/object_update.h"
#include "corvex/data/versioned_results.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Data
{
namespace
{

template <typename TException, typename F> std::string MessageOf(F&& call)
{
    try
    {
        call();
    }
    catch (const TException& error)
    {
        return error.Message();
    }
    return "no exception";
}

struct Settings
{
    bool music = false;
    int volume = 0;
};

void from_json(const JsonValue& json, Settings& settings)
{
    json.at("music").get_to(settings.music);
    json.at("volume").get_to(settings.volume);
}

void to_json(JsonValue& json, const Settings& settings)
{
    json = {{"music", settings.music}, {"volume", settings.volume}};
}

TEST(ObjectDataTest, AValueComesOutOfEitherFormAsTheRequestedType)
{
    const ObjectData parsed("settings", JsonValue{{"music", true}, {"volume", 7}});
    const ObjectData text("settings", R"({"music": true, "volume": 7})");

    for (const ObjectData& object : {parsed, text})
    {
        const Settings settings = object.ToType<Settings>();
        EXPECT_TRUE(settings.music);
        EXPECT_EQ(settings.volume, 7);
        EXPECT_EQ(object.ToDictionary().at("volume"), 7);
    }
    EXPECT_TRUE(parsed.DataObject() && !parsed.SerializedDataObject());
    EXPECT_TRUE(text.SerializedDataObject() && !text.DataObject());
    EXPECT_EQ(ObjectData("flag", JsonValue(true)).ToType<bool>(), true);
    EXPECT_EQ(ObjectData("list", "[1, 2]").ToArray().size(), 2U);
}

TEST(ObjectDataTest, WrongKindsBrokenTextAndMissingContentFailAsTheirOwnErrors)
{
    EXPECT_EQ(MessageOf<Runtime::InvalidOperationException>([] { ObjectData("empty").ToType<int>(); }),
              "No data available.");
    EXPECT_THROW(ObjectData("flag", JsonValue("yes")).ToType<bool>(), Runtime::InvalidCastException);
    EXPECT_THROW(ObjectData("flag", "\"yes\"").ToType<bool>(), Runtime::InvalidCastException);
    EXPECT_THROW(ObjectData("broken", "{not json").ToType<bool>(), Runtime::FormatException);
}

TEST(ObjectUpdateTest, FactoriesMakeDeletionsValuesAndTexts)
{
    const ObjectUpdate deletion = ObjectUpdate::Delete("old");
    const ObjectUpdate value = ObjectUpdate::UpdateOrCreate("settings", Settings{true, 3});
    const ObjectUpdate parsed = ObjectUpdate::UpdateOrCreate("flag", JsonValue(true));
    const ObjectUpdate text = ObjectUpdate::UpdateOrCreate("raw", "[1]");

    EXPECT_TRUE(deletion.DeleteObject());
    EXPECT_FALSE(deletion.DataObject() || deletion.SerializedDataObject());
    EXPECT_EQ(*value.DataObject(), (JsonValue{{"music", true}, {"volume", 3}}));
    EXPECT_EQ(*parsed.DataObject(), JsonValue(true));
    EXPECT_EQ(text.SerializedDataObject(), "[1]");
    EXPECT_FALSE(text.DataObject());
    EXPECT_EQ(deletion.CreateSuccessResult().Result(), DataOperationResult::Deleted);
    EXPECT_EQ(text.CreateSuccessResult().Result(), DataOperationResult::Updated);
    EXPECT_EQ(text.CreateSuccessResult().Key(), "raw");
    EXPECT_FALSE(text.CreateSuccessResult().Reason());
}

TEST(VersionedOperationResultTest, ABlankVersionIsNoVersion)
{
    EXPECT_FALSE(DeleteFilesResult(std::nullopt).Version());
    EXPECT_FALSE(DeleteFilesResult("").Version());
    EXPECT_FALSE(DeleteFilesResult("  ").Version());
    EXPECT_EQ(GetObjectsResult({ObjectData("a")}, "7").Version(), "7");
    EXPECT_EQ(GetObjectsResult({ObjectData("a")}, "7").Objects().size(), 1U);
}

TEST(GetKeyValueDataResultTest, ValuesAreParsedByKeyAndMissingKeysAreNamed)
{
    const GetKeyValueDataResult result(
        GetKeyValueDataResult::DataMap{{"AdAppId", "\"app-1\""}, {"Limit", "3"}});
    const GetKeyValueDataResult none(std::nullopt);

    EXPECT_EQ(result.DeserializeValue<std::string>("AdAppId"), "app-1");
    int limit = 0;
    EXPECT_TRUE(result.TryDeserializeValue("Limit", limit));
    EXPECT_EQ(limit, 3);
    for (const GetKeyValueDataResult* data : {&result, &none})
    {
        EXPECT_EQ(
            MessageOf<Runtime::KeyNotFoundException>([data] { data->DeserializeValue<int>("Missing"); }),
            "Key 'Missing' not found in data.");
        int value = 5;
        EXPECT_FALSE(data->TryDeserializeValue("Missing", value));
        EXPECT_EQ(value, 0);
    }
    EXPECT_THROW(result.DeserializeValue<int>("AdAppId"), Runtime::InvalidCastException);
}

TEST(DataExceptionTest, EachFactoryGivesItsCodeAndFixedMessage)
{
    struct Case
    {
        std::function<DataException(std::shared_ptr<ICorvex>)> factory;
        DataErrorCode code;
        const char* message;
    };
    const std::array<Case, 4> cases{{
        {&DataException::DataNotFound, DataErrorCode::DataNotFound, "Data not found."},
        {&DataException::DataOperationPending, DataErrorCode::DataOperationPending,
         "A previous data operation is still in progress."},
        {&DataException::DataVersionMismatch, DataErrorCode::DataVersionMismatch,
         "Data version does not match the expected version."},
        {&DataException::DataLimitExceeded, DataErrorCode::DataLimitExceeded,
         "Data storage limits have been exceeded."},
    }};
    for (const Case& row : cases)
    {
        const DataException error = row.factory(nullptr);
        EXPECT_EQ(error.ErrorCode(), row.code);
        EXPECT_EQ(error.Message(), row.message);
    }
}

} // namespace
} // namespace Dunmarrow::Corvex::Data
