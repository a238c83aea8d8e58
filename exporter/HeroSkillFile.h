#pragma once
// HeroSkill.json: the four ability slots of every hero.
void WriteHeroSkillFile();
