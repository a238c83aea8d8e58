/*
 * Fills placeholders in message templates and spells out per-level value lists in effect texts.
 * FormatGameMessage fetches the template by key and leaves the substitution to
 * ExpandMessageTemplate, so RegisterMessageTable has to run first to set the handle.
 * TokenizeEffectText works on its own and needs no table.
 */
#include "GameMessages.h"

#include "velcore/ResourceManager.h"
#include "velcore/StringTable.h"
#include "velcore/StringUtils.h"

ResHandle MessageTableHandle = 0;

void RegisterMessageTable()
{
    MessageTableHandle = g_ResourceManager.Register(L"/stringtables/game_messages.str", RES_STRINGTABLE, 0);
}

tstring FormatGameMessage(const tstring& key, const tsmapts& params)
{
    const CStringTable* table = g_ResourceManager.GetStringTable(MessageTableHandle);
    if (table == nullptr)
        return TSNULL;
    return ExpandMessageTemplate(table->Get(key), params);
}

// With target set to "Bob", "{who=You} hit {target}" becomes "You hit Bob". A name that is neither
// in the map nor given a default is replaced by nothing; a brace that is never closed ends the
// work, and the rest stays as it is.
tstring ExpandMessageTemplate(const tstring& templ, const tsmapts& params)
{
    tstring text(templ);
    if (params.empty())
        return text;
    size_t pos = 0;
    for (;;)
    {
        const size_t open = text.find(L'{', pos);
        if (open == tstring::npos)
            break;
        const size_t close = text.find(L'}', open);
        if (close == tstring::npos)
            break;
        const size_t eq = text.find(L'=', open);
        tstring name, fallback;
        // The search for '=' can run past this placeholder into later text, so only one before the
        // closing brace counts.
        if (eq != tstring::npos && eq < close)
        {
            name = text.substr(open + 1, eq - open - 1);
            fallback = text.substr(eq + 1, close - eq - 1);
        }
        else
            name = text.substr(open + 1, close - open - 1);
        const auto it = params.find(name);
        const tstring& value = it != params.end() ? it->second : fallback;
        text.replace(open, close - open + 1, value);
        pos = open + value.size();
    }
    return text;
}

void TokenizeEffectText(const tstring& effect, uint32_t highlighted, uint32_t lastIndex, tstring& out)
{
    out.clear();
    size_t i = 0;
    while (i < effect.size())
    {
        if (effect[i] != L'{')
        {
            out.push_back(effect[i++]);
            continue;
        }
        size_t close = effect.find(L'}', i + 1);
        const bool toEnd = close == tstring::npos;
        if (toEnd)
            close = effect.size();
        const tstring list = effect.substr(i + 1, close - i - 1);
        i = close + 1;
        if (list.empty())
            continue;
        const tsvector values = TokenizeString(list, L',');
        // A single value is written once, neither repeated per level nor highlighted.
        if (values.size() == 1)
            out += values[0];
        else if (!values.empty())
        {
            for (uint32_t pos = 0; pos <= lastIndex; ++pos)
            {
                if (pos > 0)
                    out += L'/';
                const tstring& v = pos < values.size() ? values[pos] : values.back();
                if (pos < highlighted)
                    out += L"^v" + v + L"^*";
                else
                    out += v;
            }
        }
        if (toEnd)
            break;
    }
}
