#include "corvex-playfab/client/client_operations.h"
#include "corvex-playfab/client/data_operations.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab::Backend
{
namespace
{

template <typename T> T Read(const char* json)
{
    T value;
    FromJson(Json::parse(json), value);
    return value;
}

template <typename T> std::string ReadError(const char* json)
{
    try
    {
        Read<T>(json);
    }
    catch (const WireFormatException& error)
    {
        return error.Message();
    }
    return "no error";
}

TEST(WireJsonTest, EnumerationsTravelAsTheirNames)
{
    const ReportAdActivityRequest request{.Activity = AdActivity::End, .PlacementId = "p", .RewardId = "r"};

    EXPECT_EQ(ToJson(request).dump(), R"({"Activity":"End","PlacementId":"p","RewardId":"r"})");
    EXPECT_EQ(
        Read<ReportAdActivityRequest>(R"({"Activity":"Closed","PlacementId":"p","RewardId":"r"})").Activity,
        AdActivity::Closed);
    EXPECT_EQ(ReadError<ReportAdActivityRequest>(R"({"Activity":3,"PlacementId":"p","RewardId":"r"})"),
              "The field 'Activity' holds number where a name is expected.");
    EXPECT_EQ(
        ReadError<ReportAdActivityRequest>(R"({"Activity":"Finished","PlacementId":"p","RewardId":"r"})"),
        "The field 'Activity' holds the unknown name 'Finished'.");
}

TEST(WireJsonTest, AnUnknownNameInAnOptionalEnumerationReadsAsAbsent)
{
    const auto info =
        Read<UserTitleInfo>(R"({"Created":"2024-01-01T00:00:00Z","Origination":"SomeNewProvider"})");
    const auto known = Read<UserTitleInfo>(R"({"Created":"2024-01-01T00:00:00Z","Origination":"Amazon"})");

    EXPECT_FALSE(info.Origination);
    EXPECT_EQ(known.Origination, UserOrigination::Amazon);
}

TEST(WireJsonTest, DatesAreReadWithOrWithoutFractionsAndWrittenInUtc)
{
    struct Case
    {
        const char* Text;
        Runtime::DateTimeOffset Expected;
    };
    const Case cases[] = {
        {"2024-03-01T12:00:00Z", Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12)},
        {"2024-03-01T12:00:00.5Z", Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12, 0, 0, 500)},
        {"2024-03-01T12:00:00.250Z", Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12, 0, 0, 250)},
        {"2024-03-01T12:00:00", Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12)},
        {"2024-03-01T20:00:00+08:00", Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12)},
    };
    for (const auto& item : cases)
    {
        const std::string json = std::string(R"({"Time":")") + item.Text + "\"}";
        EXPECT_EQ(Read<GetTimeResult>(json.c_str()).Time, item.Expected) << item.Text;
    }
    const auto local =
        Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 20, 0, 0, 0, Runtime::TimeSpan::FromHours(8));
    EXPECT_EQ(ToJson(WriteTitleEventRequest{.EventName = "e", .Timestamp = local})["Timestamp"],
              "2024-03-01T12:00:00Z");
    EXPECT_EQ(ReadError<GetTimeResult>(R"({"Time":"12:00 on Friday"})"),
              "The field 'Time' holds string where an ISO-8601 date is expected.");
}

TEST(WireJsonTest, AbsentOptionalFieldsAreLeftOutAndRequiredOnesAlwaysWritten)
{
    EXPECT_EQ(ToJson(LinkCustomIDRequest{}).dump(), R"({"CustomId":""})");
    EXPECT_EQ(ToJson(GetTitleDataRequest{}).dump(), "{}");
    EXPECT_EQ(ToJson(GetTitleNewsRequest{.Count = 0}).dump(), R"({"Count":0})");
}

TEST(WireJsonTest, NullAndUnknownMembersAreNoValue)
{
    const auto news =
        Read<TitleNewsItem>(R"({"Timestamp":"2024-01-01T00:00:00Z","Title":null,"Extra":{"a":1}})");

    EXPECT_FALSE(news.Title);
    EXPECT_EQ(ReadError<TitleNewsItem>(R"({"Timestamp":null})"),
              "The required field 'Timestamp' is missing.");
}

TEST(WireJsonTest, NumbersMustFitTheirPublishedRange)
{
    struct Case
    {
        const char* Json;
        const char* Error;
    };
    const Case cases[] = {
        {R"({"DataVersion":-1})", "The field 'DataVersion' holds -1, which is out of range."},
        {R"({"DataVersion":4294967296})", "The field 'DataVersion' holds 4294967296, which is out of range."},
        {R"({"DataVersion":1.5})", "The field 'DataVersion' holds number where an integer is expected."},
        {R"({"DataVersion":"7"})", "The field 'DataVersion' holds string where an integer is expected."},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(ReadError<UpdateUserDataResult>(item.Json), item.Error);
    }
    EXPECT_EQ(Read<UpdateUserDataResult>(R"({"DataVersion":4294967295})").DataVersion, 4294967295U);
    EXPECT_EQ(Read<AdPlacementDetails>(R"({"PlacementViewsResetMinutes":90})").PlacementViewsResetMinutes,
              90.0);
}

TEST(WireJsonTest, ErrorsNameThePathOfTheField)
{
    EXPECT_EQ(
        ReadError<GetTitleNewsResult>(R"({"News":[{"Timestamp":"2024-01-01T00:00:00Z"},{"Timestamp":7}]})"),
        "The field 'News[1].Timestamp' holds number where a date is expected.");
    EXPECT_EQ(ReadError<GetObjectsResponse>(R"({"ProfileVersion":1,"Objects":{"Save":{"ObjectName":5}}})"),
              "The field 'Objects.Save.ObjectName' holds number where a string is expected.");
}

TEST(WireJsonTest, MapsKeepTheOrderOfTheAnswer)
{
    const auto data = Read<GetTitleDataResult>(R"({"Data":{"Zebra":"1","Apple":"2","Mango":"3"}})");

    std::vector<std::string> keys;
    for (const auto& [key, value] : *data.Data)
    {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Zebra", "Apple", "Mango"}));
    EXPECT_EQ(ToJson(data).dump(), R"({"Data":{"Zebra":"1","Apple":"2","Mango":"3"}})");
}

TEST(WireJsonTest, FreeJsonIsKeptAsItCame)
{
    const auto objects = Read<GetObjectsResponse>(
        R"({"ProfileVersion":3,"Objects":{"Save":{"DataObject":{"b":[1,{"c":null}],"a":true}}}})");

    EXPECT_EQ(objects.Objects->find("Save")->second.DataObject->dump(), R"({"b":[1,{"c":null}],"a":true})");
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Backend
