#pragma once
// A hero's roles: the role bits of its game-data record ("heroType"), tested against a filter
// and named for the introduction and skill texts. GUI thread.
#include "UI/Toolkit/HeroRole.h"

#include <string>
#include <vector>

class IProduct;

// False for a null product; otherwise whether its role bits and the mask share a bit.
bool heroHasRole(const IProduct* hero, HeroRole::Role mask);

// Appends the name of each role bit the hero has, in bit order. With a maximum other than
// unsigned(-1) it stops once `names` (with what it held before) has at least `maximum` entries.
void getHeroRoleNames(const IProduct* hero, std::vector<std::wstring>* names, unsigned maximum = unsigned(-1));
