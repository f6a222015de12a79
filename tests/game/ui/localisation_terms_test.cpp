#include "engine/core/resources.h"
#include "engine/localization/localization.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/gameplay_unit.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_menu_panel.h"
#include "tests/game/ui/screens_fixture.h"

#include <map>
#include <regex>
#include <set>
#include <string>

namespace GameTests
{
namespace TermTests
{

/// The terms that code builds from fixed names (toasts, card labels, the menu's on/off texts).
const std::set<std::string>& FixedTerms()
{
    static const std::set<std::string> terms{"UILabelSeconds",
                                             "UILabelMeleeAttake",
                                             "UILabelRangeAttake",
                                             "UILabelSingleAttake",
                                             "UILabelAoeAttake",
                                             "ToastTextExpandSucceed",
                                             "ToastTextAllUnlocked",
                                             "ToastTextSummonSucceed",
                                             "ToastTextSacrificeSucceed",
                                             "ToastTextGetGoldPerMin",
                                             "ToastTextGetHuman",
                                             "ToastTextSaveFailed",
                                             "UIToastMsgAdNotReady",
                                             std::string(UI::UIMenuPanel::ON_TERM),
                                             std::string(UI::UIMenuPanel::OFF_TERM)};
    return terms;
}

/// The placeholders ("{0}", "{1}", ...) of a text.
std::set<std::string> Placeholders(const std::string& text)
{
    static const std::regex placeholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
    {
        found.insert(it->str());
    }
    return found;
}

class LocalisationTermsTest : public ScreensFixture
{
protected:
    void TearDown() override { Engine::Localization::SetCurrentLanguage("en"); }

    /// Every term the game shows, with where it comes from.
    static std::map<std::string, std::string> GameTerms()
    {
        std::map<std::string, std::string> terms;
        for (const std::string& term : FixedTerms())
        {
            terms[term] = "a text that code writes";
        }
        for (const Engine::SceneObject* unit : Engine::Resources::LoadAll<Engine::SceneObject>("Prefabs/"))
        {
            if (unit->GetComponent<Gameplay::GameplayUnit>() != nullptr)
            {
                terms["UnitName" + unit->Name()] = "the unit template " + unit->Name();
                terms["UnitDesc" + unit->Name()] = "the unit template " + unit->Name();
            }
        }
        for (const auto& tech : Core::RogueManager::Instance()->allTechList)
        {
            terms["TechName" + tech->Name()] = "the technology " + tech->Name();
            terms["TechDesc" + tech->Name()] = "the technology " + tech->Name();
        }
        const size_t worlds = Core::LevelManager::Instance()->savePointLevelIdxList.size();
        for (size_t world = 1; world <= worlds; ++world)
        {
            terms["WorldName" + std::to_string(world)] = "world " + std::to_string(world);
        }
        for (int kind = 1; kind <= 9; ++kind)
        {
            terms["UpgradeName" + std::to_string(kind)] = "upgrade " + std::to_string(kind);
            terms["UpgradeDesc" + std::to_string(kind)] = "upgrade " + std::to_string(kind);
        }
        std::vector<const Engine::SceneObject*> screens{&At("UI")};
        for (const Engine::SceneObject* pattern :
             Engine::Resources::LoadAll<Engine::SceneObject>("Prefabs/UI/"))
        {
            screens.push_back(pattern);
        }
        for (const Engine::SceneObject* screen : screens)
        {
            for (const UI::LocalizedText* text : screen->GetComponentsInChildren<UI::LocalizedText>(true))
            {
                terms[text->term] = ProjectTarn::PathOf(text->GetSceneObject());
            }
        }
        return terms;
    }
};

TEST_F(LocalisationTermsTest, EveryTermOfEveryTemplateTechnologyWorldUpgradeAndScreenHasATextInBothLanguages)
{
    StartScreens();
    const std::map<std::string, std::string> terms = GameTerms();
    for (const char* walked : {"UnitNameBone", "UnitNameFootman", "UnitNameCastle", "TechNameWarlord",
                               "WorldName3", "UITabStage", "UIMenuTitle"})
    {
        ASSERT_TRUE(terms.contains(walked)) << "minions, enemies, towers, technologies, worlds and screens";
    }
    ASSERT_EQ(Engine::Localization::Languages().size(), 2u);

    std::map<std::string, std::set<std::string>> placeholders;
    for (const Engine::Language& language : Engine::Localization::Languages())
    {
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(language.code));
        for (const auto& [term, source] : terms)
        {
            const std::string text = Engine::Localization::GetTranslation(term);
            EXPECT_FALSE(text.empty()) << term << " (" << source << ") has no text in " << language.name;
            if (!placeholders.contains(term))
            {
                placeholders[term] = Placeholders(text);
            }
            EXPECT_EQ(Placeholders(text), placeholders[term])
                << term << " has other placeholders in " << language.name << ": " << text;
        }
    }
    for (int kind = 1; kind <= 9; ++kind)
    {
        EXPECT_TRUE(placeholders["UpgradeDesc" + std::to_string(kind)].contains("{0}"))
            << "upgrade " << kind << " shows its effect";
    }
}

} // namespace TermTests
} // namespace GameTests
