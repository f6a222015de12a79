#pragma once

#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::Storage
{

/// File-name rules of the local storage. Texts are UTF-8; a character is one code point, and a malformed
/// byte counts as an invalid character.
class StorageUtility
{
public:
    StorageUtility() = delete;

    /// True for a letter (as the Unicode tables of the C.UTF-8 locale classify it), an ASCII digit, "_",
    /// "(", ")", "-" and "."; false for everything else, blanks and path separators included.
    static bool IsValidFileNameCharacter(char32_t character);
    /// `text` with every invalid character replaced by `replacement`; a code of 0 fails with the argument
    /// error "Replacement character cannot be null." naming `replacement`.
    static std::string ReplaceInvalidFileNameCharacters(std::string_view text, char32_t replacement);
    /// True for an empty text or one with any invalid character.
    static bool IsInvalidFileName(std::string_view text);

    /// The stable 128-bit hash of `text` (XXH3-128) as 32 lower-case hexadecimal digits.
    static std::string HashText(std::string_view text);
};

} // namespace Dunmarrow::Corvex::Storage
