#pragma once
// Game-message templates with named parameters, and per-level lists inside effect descriptions.
#include "velcore/VelTypes.h"

extern ResHandle MessageTableHandle;

// Registers "/stringtables/game_messages.str" (reported on standard error when it cannot be read).
void RegisterMessageTable();
// The key's template with "{name}" and "{name=default}" filled from the map; an empty map keeps the
// template as it is. Inserted values are never scanned again.
tstring FormatGameMessage(const tstring& key, const tsmapts& params);
// Same on a template given directly (the part after the table lookup).
tstring ExpandMessageTemplate(const tstring& text, const tsmapts& params);
// "{a,b,c}" lists become "a/b/c..." up to lastIndex; positions below highlighted are wrapped in "^v" "^*".
void TokenizeEffectText(const tstring& effect, uint32_t highlighted, uint32_t lastIndex, tstring& out);
