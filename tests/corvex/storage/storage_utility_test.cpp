#include "corvex/storage/storage_utility.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

TEST(StorageUtilityTest, LettersDigitsAndAFewMarksAreValidFileNameCharacters)
{
    for (const char32_t valid :
         {U'a', U'Z', U'0', U'9', U'_', U'(', U')', U'-', U'.', U'\u00E9', U'\u4E2D', U'\u0416'})
    {
        EXPECT_TRUE(StorageUtility::IsValidFileNameCharacter(valid)) << static_cast<uint32_t>(valid);
    }
    for (const char32_t invalid :
         {U' ', U'/', U'\\', U':', U'*', U'+', U',', U'\0', U'\n', U'?', U'\u20AC', U'\u00A0'})
    {
        EXPECT_FALSE(StorageUtility::IsValidFileNameCharacter(invalid)) << static_cast<uint32_t>(invalid);
    }
}

TEST(StorageUtilityTest, ReplacesEachInvalidCharacterOnceAndKeepsTheRest)
{
    EXPECT_EQ(StorageUtility::ReplaceInvalidFileNameCharacters("a b/c\xE2\x82\xAC"
                                                               "d",
                                                               U'_'),
              "a_b_c_d");
    EXPECT_EQ(StorageUtility::ReplaceInvalidFileNameCharacters("caf\xC3\xA9", U'_'), "caf\xC3\xA9");
    EXPECT_EQ(StorageUtility::ReplaceInvalidFileNameCharacters("bad\xFF", U'-'), "bad-");
    EXPECT_EQ(StorageUtility::ReplaceInvalidFileNameCharacters("", U'_'), "");
}

TEST(StorageUtilityTest, NullReplacementIsRefused)
{
    try
    {
        StorageUtility::ReplaceInvalidFileNameCharacters("x", U'\0');
        FAIL() << "expected ArgumentException";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "Replacement character cannot be null.");
        EXPECT_EQ(error.ParamName(), "replacement");
    }
}

TEST(StorageUtilityTest, EmptyNamesAndNamesWithInvalidCharactersAreInvalid)
{
    EXPECT_TRUE(StorageUtility::IsInvalidFileName(""));
    EXPECT_TRUE(StorageUtility::IsInvalidFileName("a b"));
    EXPECT_TRUE(StorageUtility::IsInvalidFileName("../x"));
    EXPECT_FALSE(StorageUtility::IsInvalidFileName("save-1.dat"));
}

TEST(StorageUtilityTest, HashIsStableAndThirtyTwoHexDigits)
{
    const std::string hash = StorageUtility::HashText("player");
    EXPECT_EQ(hash.size(), 32u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(StorageUtility::HashText("player"), hash);
    EXPECT_NE(StorageUtility::HashText("players"), hash);
}

} // namespace
} // namespace Dunmarrow::Corvex::Storage
