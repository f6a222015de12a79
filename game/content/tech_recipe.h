#pragma once

namespace Content
{

struct RogueManagerDef;
struct TechsDef;

/// Builds the technology templates under "Prefabs/UI/Tech/TechList", in list order: a root named like
/// the technology carrying the component of its kind, with its amounts, legendary flag and picture.
void BuildTechTemplates(const TechsDef& techs);

/// Hands the technology set-up (weights, gold per technology, the summoned minion, the death bomb)
/// to the `RogueManager`. Minions must be built first.
void SetUpRogueManager(const RogueManagerDef& def);

} // namespace Content
