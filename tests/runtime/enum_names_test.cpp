#include "runtime/enum_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Runtime
{
namespace
{

enum class Weather
{
    Sun,
    Rain,
    Fog,
};

constexpr EnumNameTable<Weather, 2> NAMED{{{Weather::Rain, "Rain"}, {Weather::Sun, "Sun"}}};

class TripException : public FormatException
{
public:
    using FormatException::FormatException;
};

TEST(EnumNamesTest, ATableReadsBothWaysAndKnowsWhatItDoesNotName)
{
    static_assert(EnumFromName(NAMED, "Sun") == Weather::Sun);
    EXPECT_EQ(EnumFromName(NAMED, "Rain"), Weather::Rain);
    EXPECT_EQ(EnumFromName(NAMED, "rain"), std::nullopt) << "names are matched exactly";
    EXPECT_EQ(NameOfEnum(NAMED, Weather::Sun), "Sun");
    EXPECT_EQ(NameOfEnum(NAMED, Weather::Fog), std::nullopt);

    constexpr auto indexed = IndexedEnumNames<Weather>(std::array<std::string_view, 3>{"Sun", "Rain", "Fog"});
    EXPECT_EQ(EnumFromName(indexed, "Fog"), Weather::Fog);
    EXPECT_EQ(NameOfEnum(indexed, Weather::Rain), "Rain");
}

TEST(EnumNamesTest, JsonNamesAreReadFromEitherKindOfDocument)
{
    EXPECT_EQ(EnumFromJson(nlohmann::json("Rain"), NAMED), Weather::Rain);
    EXPECT_EQ(EnumFromJson(nlohmann::ordered_json::parse(R"({"w": "Sun"})")["w"], NAMED), Weather::Sun);
    EXPECT_EQ(EnumFromJson(nlohmann::json("Hail"), NAMED), std::nullopt);
    EXPECT_EQ(EnumFromJson(nlohmann::json(1), NAMED), std::nullopt) << "a number is no name";
}

TEST(EnumNamesTest, ReadingAnythingButAKnownNameThrowsASentenceAboutTheField)
{
    struct Case
    {
        nlohmann::json value;
        std::string message;
    };
    const Case cases[] = {
        {"Hail", "The field 'sky.weather' holds the unknown name 'Hail'."},
        {2, "The field 'sky.weather' holds number where a name is expected."},
        {nullptr, "The field 'sky.weather' holds null where a name is expected."},
        {nlohmann::json::array({"Sun"}), "The field 'sky.weather' holds array where a name is expected."},
    };
    for (const Case& item : cases)
    {
        EXPECT_EQ(EnumNameProblem(item.value, "sky.weather"), item.message);
        try
        {
            ReadEnumByName(item.value, NAMED, "sky.weather");
            ADD_FAILURE() << item.value.dump() << " was read";
        }
        catch (const FormatException& error)
        {
            EXPECT_EQ(error.Message(), item.message);
        }
    }
    EXPECT_EQ(ReadEnumByName(nlohmann::json("Sun"), NAMED, "w"), Weather::Sun);
    EXPECT_THROW(ReadEnumByName<TripException>(nlohmann::json("Hail"), NAMED, "w"), TripException);
}

} // namespace
} // namespace Runtime
