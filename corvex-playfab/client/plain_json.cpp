#include "corvex-playfab/client/plain_json.h"

#include "foundation/buffers/utf8.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{
namespace
{

// Room for the few members an answer's objects mostly have, taken at once rather than grown to.
constexpr size_t SMALL_OBJECT_MEMBERS = 4;

// Builds the document the way the library's own parser does (objects through operator[], so that a
// repeated name keeps its first place and its last value; arrays by appending), reading the text in one
// pass without keeping a copy of every token. Any byte it does not expect makes it give up.
class PlainJsonParser
{
public:
    explicit PlainJsonParser(std::string_view text) : _next(text.data()), _end(text.data() + text.size()) {}

    bool Parse(Json& root)
    {
        // The containers being filled, innermost last; a value goes to `target`.
        std::vector<Json*> open;
        Json* target = &root;
        while (true)
        {
            SkipSpace();
            if (_next == _end)
            {
                return false;
            }
            if (*_next == '{' || *_next == '[')
            {
                const bool object = *_next == '{';
                *target = object ? Json::object() : Json::array();
                if (object)
                {
                    target->get_ref<Json::object_t&>().reserve(SMALL_OBJECT_MEMBERS);
                }
                ++_next;
                SkipSpace();
                if (_next != _end && *_next == (object ? '}' : ']'))
                {
                    ++_next;
                }
                else
                {
                    open.push_back(target);
                    target = NextSlot(*target);
                    if (target == nullptr)
                    {
                        return false;
                    }
                    continue;
                }
            }
            else if (!Scalar(*target))
            {
                return false;
            }
            // After a value: the next member or element, or the end of containers.
            while (true)
            {
                SkipSpace();
                if (open.empty())
                {
                    return _next == _end;
                }
                if (_next == _end)
                {
                    return false;
                }
                Json& container = *open.back();
                const char closing = container.is_object() ? '}' : ']';
                if (*_next == closing)
                {
                    ++_next;
                    open.pop_back();
                    continue;
                }
                if (*_next != ',')
                {
                    return false;
                }
                ++_next;
                target = NextSlot(container);
                if (target == nullptr)
                {
                    return false;
                }
                break;
            }
        }
    }

private:
    void SkipSpace()
    {
        while (_next != _end && (*_next == ' ' || *_next == '\n' || *_next == '\r' || *_next == '\t'))
        {
            ++_next;
        }
    }

    // Where the next value of `container` goes: a new element, or for an object the slot of the member
    // whose name comes next; null when no `"name":` does.
    Json* NextSlot(Json& container)
    {
        if (!container.is_object())
        {
            return &container.emplace_back();
        }
        return Member(container);
    }

    Json* Member(Json& object)
    {
        SkipSpace();
        std::string name;
        if (!String(name))
        {
            return nullptr;
        }
        SkipSpace();
        if (_next == _end || *_next != ':')
        {
            return nullptr;
        }
        ++_next;
        return &object[std::move(name)];
    }

    bool Scalar(Json& value)
    {
        switch (*_next)
        {
        case '"':
        {
            std::string text;
            if (!String(text))
            {
                return false;
            }
            value = std::move(text);
            return true;
        }
        case 't':
            return Literal("true", value, true);
        case 'f':
            return Literal("false", value, false);
        case 'n':
            return Literal("null", value, nullptr);
        default:
            return Integer(value);
        }
    }

    template <typename T> bool Literal(std::string_view word, Json& value, T literal)
    {
        if (static_cast<size_t>(_end - _next) < word.size() || std::string_view(_next, word.size()) != word)
        {
            return false;
        }
        _next += word.size();
        value = literal;
        return true;
    }

    // -?(0|[1-9][0-9]*) within 64 bits: signed when negative, unsigned otherwise, as the library types them.
    // A fraction or an exponent is left to the library.
    bool Integer(Json& value)
    {
        const char* start = _next;
        const bool negative = _next != _end && *_next == '-';
        const char* digits = negative ? _next + 1 : _next;
        const char* stop = digits;
        while (stop != _end && *stop >= '0' && *stop <= '9')
        {
            ++stop;
        }
        if (stop == digits || (*digits == '0' && stop - digits > 1) ||
            (stop != _end && (*stop == '.' || *stop == 'e' || *stop == 'E')))
        {
            return false;
        }
        if (negative)
        {
            int64_t number = 0;
            if (std::from_chars(start, stop, number).ec != std::errc{})
            {
                return false;
            }
            value = number;
        }
        else
        {
            uint64_t number = 0;
            if (std::from_chars(start, stop, number).ec != std::errc{})
            {
                return false;
            }
            value = number;
        }
        _next = stop;
        return true;
    }

    // A string at `_next` into `text`: UTF-8 as the library accepts it (well-formed, no control characters)
    // and the one-character escapes.
    bool String(std::string& text)
    {
        if (_next == _end || *_next != '"')
        {
            return false;
        }
        ++_next;
        bool beyondAscii = false;
        const char* run = _next;
        while (true)
        {
            if (_next == _end)
            {
                return false;
            }
            const auto byte = static_cast<unsigned char>(*_next);
            if (byte == '"' || byte == '\\')
            {
                text.append(run, _next);
                if (byte == '"')
                {
                    ++_next;
                    break;
                }
                if (++_next == _end || !Escape(*_next, text))
                {
                    return false;
                }
                run = ++_next;
                continue;
            }
            if (byte < 0x20)
            {
                return false;
            }
            beyondAscii |= byte >= 0x80;
            ++_next;
        }
        return !beyondAscii || Buffers::Utf8::IsValid(text);
    }

    // The character a one-character escape stands for, appended to `text`; false for any other letter.
    static bool Escape(char letter, std::string& text)
    {
        static constexpr std::string_view LETTERS = "\"\\/bfnrt";
        static constexpr std::string_view MEANINGS = "\"\\/\b\f\n\r\t";
        const size_t found = LETTERS.find(letter);
        if (found == std::string_view::npos)
        {
            return false;
        }
        text.push_back(MEANINGS[found]);
        return true;
    }

    const char* _next;
    const char* _end;
};

} // namespace

std::optional<Json> ParsePlainJson(std::string_view text)
{
    Json document;
    if (!PlainJsonParser(text).Parse(document))
    {
        return std::nullopt;
    }
    return document;
}

Json ParseJson(std::string_view text)
{
    if (std::optional<Json> document = ParsePlainJson(text))
    {
        return std::move(*document);
    }
    return Json::parse(text, nullptr, false);
}

} // namespace Dunmarrow::Corvex::PlayFab::Backend
