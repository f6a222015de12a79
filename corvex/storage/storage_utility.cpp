#include "corvex/storage/storage_utility.h"

#include "foundation/buffers/utf8.h"
#include "runtime/errors.h"

#include <xxhash.h>

#include <cwctype>
#include <locale.h>

namespace Dunmarrow::Corvex::Storage
{
namespace
{

locale_t UnicodeLocale()
{
    static const locale_t s_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return s_locale;
}

// Calls `visit(codePoint, bytes, valid)` for each character of `text`.
template <typename Visit> void ForEachCharacter(std::string_view text, Visit visit)
{
    size_t index = 0;
    while (index < text.size())
    {
        const Buffers::Utf8::DecodedCodePoint decoded = Buffers::Utf8::DecodeNext(text.substr(index));
        visit(decoded.codePoint, text.substr(index, decoded.length), decoded.valid);
        index += decoded.length;
    }
}

bool IsValidCharacter(char32_t codePoint, bool wellFormed)
{
    return wellFormed && StorageUtility::IsValidFileNameCharacter(codePoint);
}

} // namespace

bool StorageUtility::IsValidFileNameCharacter(char32_t character)
{
    if (character < 0x80)
    {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || character == '_' || character == '(' ||
               character == ')' || character == '-' || character == '.';
    }
    const locale_t locale = UnicodeLocale();
    return locale != static_cast<locale_t>(nullptr) &&
           iswalpha_l(static_cast<wint_t>(character), locale) != 0;
}

std::string StorageUtility::ReplaceInvalidFileNameCharacters(std::string_view text, char32_t replacement)
{
    if (replacement == 0)
    {
        throw Runtime::ArgumentException("Replacement character cannot be null.", "replacement");
    }
    std::string result;
    result.reserve(text.size());
    ForEachCharacter(text,
                     [&](char32_t codePoint, std::string_view bytes, bool valid)
                     {
                         if (IsValidCharacter(codePoint, valid))
                         {
                             result.append(bytes);
                         }
                         else
                         {
                             Buffers::Utf8::Append(result, replacement);
                         }
                     });
    return result;
}

bool StorageUtility::IsInvalidFileName(std::string_view text)
{
    bool invalid = text.empty();
    ForEachCharacter(text, [&](char32_t codePoint, std::string_view, bool valid)
                     { invalid = invalid || !IsValidCharacter(codePoint, valid); });
    return invalid;
}

std::string StorageUtility::HashText(std::string_view text)
{
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(text.data(), text.size()));
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (const unsigned char byte : canonical.digest)
    {
        hex.push_back(DIGITS[byte >> 4]);
        hex.push_back(DIGITS[byte & 0x0F]);
    }
    return hex;
}

} // namespace Dunmarrow::Corvex::Storage
