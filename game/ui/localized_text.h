#pragma once

#include "engine/core/component.h"

#include <string>

namespace UI
{

/// Keeps the label on its object showing the text of a localisation term in the current language:
/// read when the label is enabled and again whenever the language changes while it is.
class LocalizedText final : public Engine::ComponentBase<LocalizedText>
{
public:
    /// The term shown (set-up).
    std::string term;

    /// Shows the term's text now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("term", &LocalizedText::term);
    }
};

} // namespace UI
