#pragma once
// The hero pick of a joined game lobby.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Data/RecordMutex.h"

namespace Data {

struct HeroSkinEntry
{
    std::string skinKey;
    bool owned = false;
};

struct HeroEntry
{
    uint8_t pickable = 0;
    std::vector<HeroSkinEntry> skins;
    int32_t orderNo = 0;
};

// One of the ten player slots (0 to 4 the first team, 5 to 9 the second).
struct LobbyPlayerSlot
{
    uint32_t status = 0;        // 0 not confirmed, 1 hero confirmed, 2 ready
    uint8_t updateFlag = 0;
    uint8_t statusByte1 = 0;
    uint8_t statusByte2 = 0;
    int32_t accountId = 0;
    uint32_t value1 = 0;
    std::string name;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string heroName;
    std::string skinName;
    uint8_t byte1 = 0;
    uint32_t value2 = 0;

    void clear()
    {
        status = 0;
        updateFlag = 0;
        accountId = 0;
        name.clear();
        heroName.clear();
        skinName.clear();
    }
};

struct HeroPickingStructure
{
    static constexpr int SlotCount = 10;
    static constexpr int TeamSlots = 5;

    std::map<std::string, HeroEntry> heroes;    // hero key -> entry
    std::string mapName;
    uint8_t lobbyKind = 0;
    std::string joinedText2;
    std::string joinedText3;
    uint8_t lobbyState = 0;
    int32_t countDownSeconds = 0;
    // Written on the logic thread; read on the GUI thread only as copies (copySlot and the
    // lookups below), which hold lockSlots(), as does every write after the record is shared.
    LobbyPlayerSlot players[SlotCount];
    std::vector<std::string> list1;
    std::vector<std::string> list2;
    std::vector<std::string> list3;
    std::vector<std::string> list4;
    std::vector<std::string> list5;
    std::vector<std::string> list6;
    std::vector<std::string> earlyAccessHeroes;
    uint8_t pickingActive = 0;

    // The player's own slot (team * 5 + position), the team size and the pick's phase (0
    // selecting, 1 all confirmed, 2 ready count-down, 3 finished) are set on the logic thread and
    // read on the GUI thread: each access is one atomic load or store.
    int ownSlotIndex() const { return __atomic_load_n(&ownSlotIndex_, __ATOMIC_ACQUIRE); }
    void setOwnSlotIndex(int index) { __atomic_store_n(&ownSlotIndex_, int32_t(index), __ATOMIC_RELEASE); }
    uint8_t teamSize() const { return __atomic_load_n(&teamSize_, __ATOMIC_ACQUIRE); }
    void setTeamSize(uint8_t size) { __atomic_store_n(&teamSize_, size, __ATOMIC_RELEASE); }
    int pickPhase() const { return __atomic_load_n(&pickPhase_, __ATOMIC_ACQUIRE); }
    void setPickPhase(int phase) { __atomic_store_n(&pickPhase_, int32_t(phase), __ATOMIC_RELEASE); }

    // The hero-picking flag is written on the logic thread and read on the GUI thread (queued
    // pop-ups wait while it is set): always as one atomic byte.
    void setPickingActive(bool active) { __atomic_store_n(&pickingActive, uint8_t(active ? 1 : 0), __ATOMIC_RELEASE); }
    bool isPickingActive() const { return __atomic_load_n(&pickingActive, __ATOMIC_ACQUIRE) != 0; }

    // The hero map is rebuilt on the logic thread and its pickable flags are set on the GUI
    // thread (the hero-pick page) and read on the logic thread: every touch of `heroes` after the
    // record is shared holds this lock.
    std::unique_lock<std::mutex> lockHeroes() const { return std::unique_lock<std::mutex>(heroesMutex_.mutex); }
    // Sets the pickable flag of each key the map holds; absent keys are skipped.
    void markPickable(const std::vector<std::string>& keys)
    {
        std::unique_lock<std::mutex> lock = lockHeroes();
        for (const std::string& key : keys) {
            std::map<std::string, HeroEntry>::iterator it = heroes.find(key);
            if (it != heroes.end())
                it->second.pickable = 1;
        }
    }
    bool isHeroPickable(const std::string& key) const
    {
        std::unique_lock<std::mutex> lock = lockHeroes();
        std::map<std::string, HeroEntry>::const_iterator it = heroes.find(key);
        return it != heroes.end() && it->second.pickable != 0;
    }

    // Slot by index, null outside 0..9 (indexes come from the server). For the logic thread,
    // which writes the slots, and only while it holds lockSlots(): the GUI thread sets the own
    // slot's status. Another thread takes a copy.
    LobbyPlayerSlot* slot(int index, const std::unique_lock<std::mutex>& held)
    {
        return held.owns_lock() && held.mutex() == &slotsMutex_.mutex ? slotAt(index) : nullptr;
    }
    void clearSlots()
    {
        std::unique_lock<std::mutex> lock = lockSlots();
        for (LobbyPlayerSlot& p : players)
            p.clear();
    }
    // Clears the slot at index; false outside 0..9.
    bool clearSlot(int index)
    {
        std::unique_lock<std::mutex> lock = lockSlots();
        LobbyPlayerSlot* p = slotAt(index);
        if (p)
            p->clear();
        return p != nullptr;
    }

    std::unique_lock<std::mutex> lockSlots() const { return std::unique_lock<std::mutex>(slotsMutex_.mutex); }
    // A copy of the slot at index, taken under the lock; false (out untouched) outside 0..9.
    bool copySlot(int index, LobbyPlayerSlot& out) const
    {
        std::unique_lock<std::mutex> lock = lockSlots();
        const LobbyPlayerSlot* p = slotAt(index);
        if (p)
            out = *p;
        return p != nullptr;
    }
    // The hero-pick page takes the player's own confirmation back when he clicks another hero.
    void setSlotStatus(int index, uint32_t status)
    {
        std::unique_lock<std::mutex> lock = lockSlots();
        if (LobbyPlayerSlot* p = slotAt(index))
            p->status = status;
    }
    // Slot index of the player with exactly this name among all ten, or -1. No name is no player:
    // an empty name would find an empty place.
    int findSlotByName(const std::string& name) const
    {
        if (name.empty())
            return -1;
        std::unique_lock<std::mutex> lock = lockSlots();
        for (int i = 0; i < SlotCount; ++i)
            if (players[i].name == name)
                return i;
        return -1;
    }

    // Slot index of the player with exactly this name, or -1. Only the first min(teamSize, 5)
    // places of each team are looked at.
    int getPlayerIndexByName(const std::string& name) const
    {
        std::unique_lock<std::mutex> lock = lockSlots();
        const int size = teamSize();
        const int n = size < int(TeamSlots) ? size : int(TeamSlots);
        for (int i = 0; i < n; ++i)
        {
            if (players[i].name == name)
                return i;
            if (players[TeamSlots + i].name == name)
                return TeamSlots + i;
        }
        return -1;
    }
    // Name of the player with that account id in the same places; "" when none.
    std::string getPlayerNameById(uint32_t accountId) const
    {
        std::unique_lock<std::mutex> lock = lockSlots();
        const int size = teamSize();
        const int n = size < int(TeamSlots) ? size : int(TeamSlots);
        for (int i = 0; i < n; ++i)
        {
            if (static_cast<uint32_t>(players[i].accountId) == accountId)
                return players[i].name;
            if (static_cast<uint32_t>(players[TeamSlots + i].accountId) == accountId)
                return players[TeamSlots + i].name;
        }
        return std::string();
    }

private:
    LobbyPlayerSlot* slotAt(int index) { return index >= 0 && index < SlotCount ? &players[index] : nullptr; }
    const LobbyPlayerSlot* slotAt(int index) const { return index >= 0 && index < SlotCount ? &players[index] : nullptr; }

    mutable RecordMutex<> heroesMutex_;
    mutable RecordMutex<> slotsMutex_;
    int32_t ownSlotIndex_ = 0;
    uint8_t teamSize_ = 0;
    int32_t pickPhase_ = 0;
};

} // namespace Data
