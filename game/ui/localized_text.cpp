#include "game/ui/localized_text.h"

#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "game/ui/screen_text.h"

namespace UI
{

void LocalizedText::Refresh()
{
    if (auto* label = GetComponent<Engine::Label>())
    {
        label->SetText(Translate(term));
    }
}

void LocalizedText::OnEnable()
{
    Refresh();
    Engine::Localization::LanguageChanged().Add(this, &LocalizedText::Refresh);
}

void LocalizedText::OnDisable()
{
    Engine::Localization::LanguageChanged().Remove(this, &LocalizedText::Refresh);
}

} // namespace UI
