#pragma once

#include "runtime/invariant_text.h"
#include "runtime/object_ptr.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Dunmarrow::Corvex::Logging
{

/// The message of a log call: a text, a number, any object, or nothing. Numbers keep their invariant
/// text and are marked as culture-sensitive values.
class LogMessage
{
public:
    LogMessage(std::nullptr_t) : _isAbsent(true) {}
    LogMessage(const char* text) : _text(text != nullptr ? text : ""), _isAbsent(text == nullptr) {}
    LogMessage(std::string_view text) : _text(text) {}
    LogMessage(std::string text) : _text(std::move(text)) {}
    LogMessage(bool value) : _text(value ? "True" : "False") {}
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        LogMessage(T number)
        : _text(Runtime::ToInvariantString(number)), _isFormattable(true)
    {
    }
    LogMessage(const Runtime::ObjectPtr& object);
    template <typename T>
    requires(!std::is_same_v<T, Runtime::Object>) LogMessage(const std::shared_ptr<T>& object)
        : LogMessage(Runtime::Detail::ToObject(object))
    {
    }

    bool IsAbsent() const { return _isAbsent; }
    /// Whether the text is a culture-sensitive value's (a number's) invariant text.
    bool IsFormattable() const { return _isFormattable; }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    bool _isAbsent = false;
    bool _isFormattable = false;
};

/// The text a message contributes to a composite format: "<null>" for an absent message, a number's
/// invariant text, otherwise the text with every brace doubled so that it survives later formatting.
std::string GetMessageString(const LogMessage& message);

} // namespace Dunmarrow::Corvex::Logging
