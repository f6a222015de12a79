#include "game/ui/player_id_text.h"

#include "engine/ui/label.h"
#include "game/online/tarn_corvex_host.h"

#include <string>

void PlayerIdText::OnEnable()
{
    using ProjectTarn::Corvex::TarnCorvexHost;
    if (Engine::Label* text = _txt.Get())
    {
        text->SetText(TarnCorvexHost::IsLoggedIn() ? TarnCorvexHost::PlayerId() : std::string());
    }
}
