#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// The text of `term` in the current language (an empty text, logged once, when the table has none).
std::string Translate(std::string_view term);

/// `pattern` with each "{0}", "{1}", ... replaced by that entry of `values` ("{0}/{1}", "Lv.{0}", a
/// translated text holding "{0}"); a placeholder without a value stays as it is.
std::string FormatText(std::string pattern, std::initializer_list<std::string_view> values);

/// A count out of a total, "{0}/{1}" without blanks: "7/12".
std::string CountText(int64_t count, int64_t total);

/// A number in general format, as figures of a unit are shown: up to 7 significant digits, no
/// trailing zeros, an exponent only for very large or small values ("1.4", "0.75", "12").
std::string GeneralNumberText(double value);

/// The name of a template or of its copy without the "(Clone)" that copying adds: the name that terms
/// are built from ("UnitName" + `TemplateName(copy)`).
std::string TemplateName(std::string_view objectName);
std::string TemplateName(const Engine::SceneObject& object);

} // namespace UI
