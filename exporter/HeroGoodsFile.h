#pragma once
// HeroGoods.json: every hero's recommended items from its guide text, as catalogue numbers.
#include <string>
#include <vector>

// The four item sections ("goout", "core", "attack", "armor") after the guide's six-backquote header.
// False when the header is incomplete; sections missing after the header are empty.
bool ParseGuideText(const std::string& text, std::vector<std::string>& sections);
// "[n,m,...]" of the catalogue numbers of the "|"-separated names in a section (0 for an unknown name).
std::string GuideSectionList(const std::string& section);

void WriteHeroGoodsFile();
