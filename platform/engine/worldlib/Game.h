#pragma once
// The game object: its text table and its mechanics.
#include "velcore/VelTypes.h"

#include <memory>
#include <unordered_map>

// Owned by the engine thread.
class CGameMechanics
{
public:
    // Names of the effect types in the bit set, joined by ", ".
    tstring GetEffectTypeString(uint32_t bits) const;
};

// Owned by the engine thread.
class IGame
{
public:
    static IGame* s_pGame;

    // Index of a text in the game's text table (an equal text keeps its index). Index 0 is the empty text.
    uint32_t AddText(const tstring& text);
    const tstring& GetText(uint32_t index) const;
    CGameMechanics* GetGameMechanics() const { return m_pMechanics.get(); }
    void SetGameMechanics(bool present);
    void Clear();

    IGame();

private:
    std::vector<tstring> m_vTexts;
    std::unordered_map<tstring, uint32_t> m_mapIndex;
    std::unique_ptr<CGameMechanics> m_pMechanics;
};
