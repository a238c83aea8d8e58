#pragma once
// An item's stat text: one game-message line per stat it grants, then its expanded effect description.
#include "worldlib/EntityDefinition.h"

#include <map>
#include <string>
#include <vector>

// Engine stat name to the formatted value of a stat that only the automatic modifiers add.
typedef std::map<std::string, tstring> UniqueAttributeMap;

// `text` receives a quoted, comma-separated list of lines ("" when there is none). Not reentrant.
void BuildItemEffectText(const IEntityDefinition& definition, UniqueAttributeMap& uniqueAttributes,
                         uint32_t levelCount, std::vector<uint32_t>& modifierIds, tstring& text);
