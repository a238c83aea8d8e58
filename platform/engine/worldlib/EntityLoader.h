#pragma once
// Reads one ".entity" file (a small XML document) into a definition.
#include "worldlib/EntityDefinition.h"

#include <memory>
#include <string>

// None when the file cannot be read or is not a hero, ability or item; reported on standard error.
std::unique_ptr<IEntityDefinition> LoadEntityFile(const std::string& file);
// The same from text in memory; `source` names it in messages.
std::unique_ptr<IEntityDefinition> LoadEntityText(std::vector<char> text, const std::string& source);
