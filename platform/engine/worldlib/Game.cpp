/*
 * Keeps a static game object, reached through IGame::s_pGame, that holds a table of shared texts
 * and an optional mechanics object. AddText turns a text into an index and GetText turns it back;
 * after Clear, only index 0 still stands for the same text.
 */
#include "worldlib/Game.h"

namespace
{
IGame g_Game;

// The position is the bit number: a bit set of 9 (binary 1001) gives "Physical, Stun", and bits
// past the last name are ignored.
const wchar_t* const kEffectTypes[] = {L"Physical", L"Magic", L"Superior", L"Stun", L"Slow",
                                       L"Silence", L"Disarm", L"Root", L"Dispellable", L"Transfer"};
} // namespace

IGame* IGame::s_pGame = &g_Game;

IGame::IGame() : m_vTexts(1), m_pMechanics(new CGameMechanics) {}

uint32_t IGame::AddText(const tstring& text)
{
    // Empty text never enters the map, so index 0 stays its only index.
    if (text.empty())
        return 0;
    const auto it = m_mapIndex.find(text);
    if (it != m_mapIndex.end())
        return it->second;
    m_vTexts.push_back(text);
    const uint32_t index = static_cast<uint32_t>(m_vTexts.size() - 1);
    m_mapIndex[text] = index;
    return index;
}

const tstring& IGame::GetText(uint32_t index) const
{
    return index < m_vTexts.size() ? m_vTexts[index] : TSNULL;
}

void IGame::SetGameMechanics(bool present)
{
    // An existing object is kept on true, so pointers from GetGameMechanics stay valid.
    if (!present)
        m_pMechanics.reset();
    else if (!m_pMechanics)
        m_pMechanics.reset(new CGameMechanics);
}

void IGame::Clear()
{
    m_vTexts.assign(1, TSNULL);
    m_mapIndex.clear();
    SetGameMechanics(true);
}

tstring CGameMechanics::GetEffectTypeString(uint32_t bits) const
{
    tstring out;
    for (size_t i = 0; i < sizeof kEffectTypes / sizeof kEffectTypes[0]; ++i)
    {
        if ((bits & (1u << i)) == 0)
            continue;
        if (!out.empty())
            out += L", ";
        out += kEffectTypes[i];
    }
    return out;
}
