#pragma once
// A table of texts by key, loaded from a ".str" file.
#include "velcore/VelTypes.h"

#include <istream>

// Owned by the engine thread.
class CStringTable
{
public:
    // Lines "key<tab or spaces>text"; "//" starts a comment line; "\n" in a text is a line feed and
    // "\\" a backslash. A later line replaces an earlier one with the same key.
    void Load(std::istream& in);
    // The key's text, or the empty text.
    const tstring& Get(const tstring& key) const;
    void Set(const tstring& key, const tstring& text) { m_mapTexts[key] = text; }

private:
    tsmapts m_mapTexts;
};
