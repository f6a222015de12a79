#include "corvex/data/get_key_value_data_result.h"

#include <gtest/gtest.h>

#include <vector>

namespace Dunmarrow::Corvex::Data
{
namespace
{

TEST(GetKeyValueDataResultTest, StoredTextIsReadAsJson)
{
    const GetKeyValueDataResult result(GetKeyValueDataResult::DataMap{
        {"Level", "42"}, {"Name", "\"Tarn\""}, {"Waves", "[1, 2, 3]"}, {"Plain", "not json"}});

    int32_t level = 0;
    EXPECT_EQ(result.DeserializeValue<int32_t>("Level"), 42);
    EXPECT_TRUE(result.TryDeserializeValue("Level", level));
    EXPECT_EQ(level, 42);
    EXPECT_EQ(result.DeserializeValue<std::string>("Name"), "Tarn");
    EXPECT_EQ(result.DeserializeValue<std::vector<int>>("Waves"), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(result.DeserializeValue<std::string>("Plain"), Runtime::FormatException);
    EXPECT_THROW(result.DeserializeValue<int32_t>("Name"), Runtime::FormatException);
}

TEST(GetKeyValueDataResultTest, AMissingKeyOrMissingDataIsNamedOrReportedAsFalse)
{
    for (const GetKeyValueDataResult& result :
         {GetKeyValueDataResult(GetKeyValueDataResult::DataMap{{"Level", "42"}}), GetKeyValueDataResult()})
    {
        try
        {
            result.DeserializeValue<int32_t>("AdAppId");
            ADD_FAILURE() << "no exception";
        }
        catch (const Runtime::KeyNotFoundException& error)
        {
            EXPECT_EQ(error.Message(), "Key 'AdAppId' not found in data.");
        }
        int32_t value = 7;
        EXPECT_FALSE(result.TryDeserializeValue("AdAppId", value));
        EXPECT_EQ(value, 0);
    }
}

} // namespace
} // namespace Dunmarrow::Corvex::Data
