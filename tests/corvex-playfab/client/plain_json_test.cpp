#include "corvex-playfab/client/plain_json.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{
namespace
{

// Equal documents with equal types throughout: the library's own comparison takes 5 and 5u as equal.
bool Same(const Json& left, const Json& right)
{
    if (left.type() != right.type() || left.size() != right.size())
    {
        return false;
    }
    if (left.is_object())
    {
        for (auto l = left.items().begin(), r = right.items().begin(); l != left.items().end(); ++l, ++r)
        {
            if (l.key() != r.key() || !Same(l.value(), r.value()))
            {
                return false;
            }
        }
        return true;
    }
    if (left.is_array())
    {
        for (size_t index = 0; index < left.size(); ++index)
        {
            if (!Same(left[index], right[index]))
            {
                return false;
            }
        }
        return true;
    }
    return left == right;
}

// Whatever the plain parser gives is the library's answer, and the combined parse always is.
void ExpectLikeTheLibrary(const std::string& text)
{
    const Json expected = Json::parse(text, nullptr, false);
    if (const std::optional<Json> plain = ParsePlainJson(text))
    {
        EXPECT_FALSE(expected.is_discarded()) << text;
        EXPECT_TRUE(Same(*plain, expected)) << text;
    }
    const Json parsed = ParseJson(text);
    EXPECT_EQ(parsed.is_discarded(), expected.is_discarded()) << text;
    EXPECT_TRUE(expected.is_discarded() || Same(parsed, expected)) << text;
}

TEST(PlainJsonTest, PlainDocumentsAreTakenAsTheLibraryReadsThem)
{
    for (const std::string text :
         {R"({"code":200,"status":"OK","data":{"Time":"2024-03-01T12:00:00.123Z"}})", "{}", "[]", " [ ] ",
          R"({"a":1,"b":[true,false,null,-3,0,-0,18446744073709551615,-9223372036854775808]})",
          R"({"a":1,"b":2,"a":{"c":"d"}})", R"(["\"\\\/\b\f\n\r\t", "é€😀", "\u007f"])",
          "\t{\"x\" :\n[ {} , [] ]\r}\n", R"("text")", "42"})
    {
        if (text.find("\\u") == std::string::npos)
        {
            EXPECT_TRUE(ParsePlainJson(text).has_value()) << text;
        }
        ExpectLikeTheLibrary(text);
    }
}

TEST(PlainJsonTest, OtherDocumentsAndMalformedTextAreLeftToTheLibrary)
{
    for (const std::string& text : std::vector<std::string>{"",
                                                            " ",
                                                            "{",
                                                            "[",
                                                            "{]",
                                                            "[1,]",
                                                            R"({"a":1,})",
                                                            R"({"a" 1})",
                                                            R"({1:2})",
                                                            "01",
                                                            "-",
                                                            "-a",
                                                            "1.5",
                                                            "1e3",
                                                            "-1E-2",
                                                            "18446744073709551616",
                                                            "-9223372036854775809",
                                                            "tru",
                                                            "truex",
                                                            "nul",
                                                            "1 2",
                                                            R"("abc)",
                                                            R"("\u00e9")",
                                                            R"("\ud83d\ude00")",
                                                            R"("\ud83d")",
                                                            R"("\x")",
                                                            "\"\x01\"",
                                                            "\"\xC3\"",
                                                            "\"\xC3(\"",
                                                            "\"\xED\xA0\x80\"",
                                                            "\"\xF4\x90\x80\x80\"",
                                                            "\"\xC0\xAF\"",
                                                            "\xEF\xBB\xBF{}",
                                                            "{}x",
                                                            std::string("[\0]", 3)})
    {
        ExpectLikeTheLibrary(text);
    }
}

// Random documents, most of them plain, some with what the plain form leaves out, and one in three with a
// byte inserted, dropped or changed somewhere.
class DocumentMaker
{
public:
    explicit DocumentMaker(unsigned seed) : _random(seed) {}

    std::string Document()
    {
        std::string text = Value(0);
        if (Draw(3) == 0 && !text.empty())
        {
            const size_t at = Draw(static_cast<unsigned>(text.size()));
            static const std::string bytes = "{}[],:\" \\-0.eE1a\x80\xC3\x01";
            switch (Draw(3))
            {
            case 0:
                text.insert(at, 1, bytes[Draw(static_cast<unsigned>(bytes.size()))]);
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text[at] = bytes[Draw(static_cast<unsigned>(bytes.size()))];
                break;
            }
        }
        return text;
    }

private:
    unsigned Draw(unsigned count) { return std::uniform_int_distribution<unsigned>(0, count - 1)(_random); }

    std::string Space() { return Draw(4) == 0 ? std::string(" \n\t\r").substr(Draw(4), 1) : ""; }

    std::string Value(int depth)
    {
        switch (depth < 4 ? Draw(8) : 2 + Draw(6))
        {
        case 0:
        {
            std::string text = "{" + Space();
            for (unsigned member = 0, count = Draw(4); member < count; ++member)
            {
                text += (member > 0 ? "," : "") + Space() + String() + Space() + ":" + Value(depth + 1);
            }
            return text + Space() + "}";
        }
        case 1:
        {
            std::string text = "[" + Space();
            for (unsigned element = 0, count = Draw(4); element < count; ++element)
            {
                text += (element > 0 ? "," : "") + Value(depth + 1);
            }
            return text + "]";
        }
        case 2:
        case 3:
            return Space() + String() + Space();
        case 4:
        {
            static const char* const numbers[] = {"0",
                                                  "-0",
                                                  "7",
                                                  "-12",
                                                  "123456789",
                                                  "1.5",
                                                  "-2e3",
                                                  "1E+2",
                                                  "0.25",
                                                  "9223372036854775807",
                                                  "18446744073709551615",
                                                  "99999999999999999999"};
            return numbers[Draw(std::size(numbers))];
        }
        case 5:
            return std::to_string(static_cast<int64_t>(_random()) >> Draw(64));
        default:
        {
            static const char* const literals[] = {"true", "false", "null"};
            return literals[Draw(3)];
        }
        }
    }

    std::string String()
    {
        static const char* const pieces[] = {"a",    "Z",    "0",   " ",   "é",   "€",       "😀",
                                             "\\\"", "\\\\", "\\n", "\\t", "\\/", "\\u0041", "\\ud83d\\ude00",
                                             "\x7f"};
        std::string text = "\"";
        for (unsigned piece = 0, count = Draw(6); piece < count; ++piece)
        {
            text += pieces[Draw(std::size(pieces))];
        }
        return text + "\"";
    }

    std::mt19937 _random;
};

TEST(PlainJsonTest, RandomDocumentsAgreeWithTheLibrary)
{
    DocumentMaker maker(23);
    int taken = 0;
    int left = 0;
    for (int round = 0; round < 20000; ++round)
    {
        const std::string text = maker.Document();
        (ParsePlainJson(text) ? taken : left) += 1;
        ExpectLikeTheLibrary(text);
    }
    // Both ways are exercised: documents taken on the plain path and documents left to the library.
    EXPECT_GT(taken, 1000);
    EXPECT_GT(left, 1000);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Backend
