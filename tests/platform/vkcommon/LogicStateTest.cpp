// Shared logic state: defaults after allocation and what the release keeps.
#include "Data/GameServerData.h"
#include "Data/HeroPickingStructure.h"
#include "Data/LobbyStructure.h"
#include "DataPool/LogicState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using DataPool::LogicState;

TEST(LogicState, FreshRecordsHoldTheirDefaults)
{
    LogicState::allocateRecords();
    ASSERT_TRUE(LogicState::chatState_);
    EXPECT_EQ(LogicState::chatState_->level, -1);
    EXPECT_EQ(LogicState::chatState_->onlineBuddyCount, 0u);
    EXPECT_EQ(LogicState::gameserverState_->options[2], 255);
    EXPECT_EQ(LogicState::gameserverState_->aiDifficulty(), 255);
    EXPECT_EQ(LogicState::matchStatStructure_->localPosition, -1);
    for (const Data::MatchPlayerStat& p : LogicState::matchStatStructure_->players) {
        EXPECT_EQ(p.proficiency.level, "0");
        EXPECT_EQ(p.proficiency.upperBound, "150");
        EXPECT_EQ(p.proficiency.lowerBound, "0");
        EXPECT_EQ(p.proficiency.proficiency, "0");
    }
    EXPECT_EQ(LogicState::role_->get(), 0u);
    EXPECT_FALSE(LogicState::lobbyState_->gameToken());
    EXPECT_FALSE(LogicState::lobbyState_->isRegistrationRequired());
    EXPECT_EQ(LogicState::matchmakingState_->modeKind, 0u);
    EXPECT_EQ(LogicState::heropickingState_->pickingActive, 0);
    EXPECT_TRUE(LogicState::notificationState_->notifications.empty());
    EXPECT_TRUE(LogicState::playMatchRecordStructure_->records.empty());
}

TEST(LogicState, ReleaseKeepsTheFourLongLivedRecords)
{
    LogicState::allocateRecords();
    LogicState::reconnectStructure_->address = "127.0.0.1";
    LogicState::role_->set(PlayerRole::GroupLeader);
    boost::shared_ptr<Data::ChatStructure> held = LogicState::chatState_;

    LogicState::releaseSessionRecords();
    EXPECT_FALSE(LogicState::chatState_);
    EXPECT_FALSE(LogicState::channelState_);
    EXPECT_FALSE(LogicState::heropickingState_);
    EXPECT_FALSE(LogicState::matchmakingState_);
    EXPECT_FALSE(LogicState::teamfinderState_);
    EXPECT_FALSE(LogicState::lobbyState_);
    EXPECT_FALSE(LogicState::notificationState_);
    EXPECT_FALSE(LogicState::gameserverState_);
    EXPECT_FALSE(LogicState::gameStatStructure_);
    EXPECT_FALSE(LogicState::matchStatStructure_);
    ASSERT_TRUE(LogicState::reconnectStructure_);
    EXPECT_EQ(LogicState::reconnectStructure_->address, "127.0.0.1");
    ASSERT_TRUE(LogicState::upgradesWindowStructure_);
    ASSERT_TRUE(LogicState::playMatchRecordStructure_);
    ASSERT_TRUE(LogicState::role_);
    EXPECT_TRUE(LogicState::role_->has(PlayerRole::GroupLeader));
    // A reader that copied the pointer keeps a live record.
    EXPECT_EQ(held->level, -1);

    // A new session starts from fresh records again.
    LogicState::allocateRecords();
    EXPECT_TRUE(LogicState::reconnectStructure_->address.empty());
    EXPECT_EQ(LogicState::role_->get(), 0u);
}

// The logic thread publishes match after match while the GUI thread loads and copies the record:
// every copy is one whole match, and a record loaded never changes.
TEST(LogicState, MatchStatisticsReadOnAnotherThreadAreAlwaysOneWholeMatch)
{
    LogicState::allocateRecords();
    std::atomic<bool> done{false};
    std::thread logic([&] {
        for (int i = 0; i < 3000; ++i) {
            Data::MatchStatStructure next;
            next.matchId = std::to_string(i) + std::string(30, 'm');
            next.map = next.matchId;
            next.players[9].accountId = next.matchId;
            next.killsByTeam[next.matchId] = i;
            LogicState::publishMatchStat(next);
        }
        done = true;
    });
    // A failed check leaves the loop, not the test: the writer is still joined.
    const auto read = [&] {
        for (int reads = 0; !done || reads == 0; ++reads) {
            const boost::shared_ptr<Data::MatchStatStructure> held =
                boost::atomic_load(&LogicState::matchStatStructure_);
            ASSERT_TRUE(held);
            const Data::MatchStatStructure copy = *held;
            ASSERT_EQ(copy.map, copy.matchId);
            ASSERT_EQ(copy.players[9].accountId, copy.matchId);
            ASSERT_EQ(copy.killsByTeam.size(), copy.matchId.empty() ? 0u : 1u);
            ASSERT_EQ(held->matchId, copy.matchId);
        }
    };
    read();
    logic.join();
    EXPECT_EQ(LogicState::matchStatStructure_->players[9].accountId, "2999" + std::string(30, 'm'));

    // Released records stay released.
    LogicState::releaseSessionRecords();
    LogicState::publishMatchStat(Data::MatchStatStructure());
    EXPECT_FALSE(LogicState::matchStatStructure_);
    LogicState::allocateRecords();
}

// A group update writes the six options on the logic thread while the team page copies them on
// the GUI thread: the copy is always one update's six.
TEST(LogicState, GroupOptionsCopiedOnAnotherThreadAreOneUpdates)
{
    Data::GameServerData server;
    for (uint8_t& option : server.options)
        option = 0;
    std::atomic<bool> done{false};
    std::thread logic([&] {
        for (int i = 0; i < 20000; ++i) {
            std::unique_lock<std::mutex> held = server.lockOptions();
            for (uint8_t& option : server.options)
                option = uint8_t(i);
        }
        done = true;
    });
    // A failed check leaves the loop, not the test: the writer is still joined.
    const auto read = [&] {
        for (int reads = 0; !done || reads == 0; ++reads) {
            const std::array<uint8_t, 6> copy = server.optionsCopy();
            for (uint8_t option : copy)
                ASSERT_EQ(option, copy[0]);
        }
    };
    read();
    logic.join();
    EXPECT_EQ(server.optionsCopy()[2], uint8_t(19999));
}

TEST(LogicState, ServerIndexesOutsideTheSlotsGiveNoSlot)
{
    Data::HeroPickingStructure pick;
    {
        std::unique_lock<std::mutex> held = pick.lockSlots();
        EXPECT_EQ(pick.slot(-1, held), nullptr);
        EXPECT_EQ(pick.slot(10, held), nullptr);
        ASSERT_NE(pick.slot(9, held), nullptr);
    }
    // Not under the slots' own lock: no slot.
    std::unique_lock<std::mutex> none;
    EXPECT_EQ(pick.slot(9, none), nullptr);
    Data::HeroPickingStructure other;
    std::unique_lock<std::mutex> otherHeld = other.lockSlots();
    EXPECT_EQ(pick.slot(9, otherHeld), nullptr);
    otherHeld.unlock();
    pick.players[3].name = "x";
    pick.players[3].heroName = "h";
    pick.players[3].status = 2;
    pick.clearSlots();
    EXPECT_TRUE(pick.players[3].name.empty());
    EXPECT_EQ(pick.players[3].status, 0u);
}

TEST(LogicState, ReaderOnAnotherThreadNeverSeesAFreedRecord)
{
    LogicState::allocateRecords();
    std::atomic<bool> stop(false);
    std::atomic<long> reads(0);
    std::thread reader([&] {
        while (!stop) {
            boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&LogicState::chatState_);
            if (chat && chat->level != -1)
                ADD_FAILURE() << "torn record";
            ++reads;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        LogicState::releaseSessionRecords();
        LogicState::allocateRecords();
    }
    // Let the reader get some reads in before stopping it; bounded by the loop, not by a sleep.
    for (int spins = 0; reads < 100 && spins < 10000000; ++spins)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
}

} // namespace

namespace {

// The logic thread rewrites the group while the GUI copies it out: every copy is one whole state.
TEST(TeamFinderLock, ACopyTakenWhileTheGroupIsRewrittenIsAlwaysWhole)
{
    Data::TeamFinderStructure team;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int round = 0; round < 3000; ++round) {
            const int n = 1 + round % 5;
            const auto guard = team.lock();
            team.members.clear();
            for (int i = 0; i < n; ++i) {
                boost::shared_ptr<Data::ClientInfo> m(new Data::ClientInfo());
                m->slot = static_cast<uint8_t>(i);
                m->nickname = "member of " + std::to_string(n);
                team.members.push_back(m);
            }
            team.memberCount = static_cast<uint8_t>(n);
            team.leaderId = std::to_string(n);
        }
        done = true;
    });
    int copies = 0;
    while (!done || copies == 0) {
        const Data::TeamFinderStructure copy = team.snapshot();
        ++copies;
        ASSERT_EQ(copy.members.size(), copy.memberCount);
        if (copy.memberCount == 0)
            continue;
        ASSERT_EQ(copy.leaderId, std::to_string(copy.memberCount));
        for (const auto& m : copy.members)
            ASSERT_EQ(m->nickname, "member of " + copy.leaderId);
    }
    writer.join();
}

TEST(TeamFinderLock, ACopyKeepsItsMembersWhenTheRecordChangesThemInPlace)
{
    Data::TeamFinderStructure team;
    boost::shared_ptr<Data::ClientInfo> m(new Data::ClientInfo());
    m->ready = false;
    team.members.push_back(m);
    const Data::TeamFinderStructure copy = team.snapshot();
    m->ready = true;
    EXPECT_FALSE(copy.members[0]->ready);
    EXPECT_NE(copy.members[0].get(), m.get());
}

// The room page writes the word on the GUI thread while the group process sets its own bit.
TEST(PlayerRoleWord, BitsChangedFromTwoThreadsAreNotLost)
{
    PlayerRole role;
    std::thread group([&] {
        for (int i = 0; i < 20000; ++i) {
            role.add(PlayerRole::GroupLeader);
            role.remove(PlayerRole::GroupLeader);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        role.add(PlayerRole::InRoom);
        ASSERT_TRUE(role.has(PlayerRole::InRoom)) << i;
        role.remove(PlayerRole::InRoom);
        ASSERT_FALSE(role.has(PlayerRole::InRoom)) << i;
    }
    group.join();
    EXPECT_EQ(role.get(), 0u);
}

// A second sign-in sets new secrets on the logic thread while the ranking page reads the cookie on
// the GUI thread: each read is a whole cookie, one of those set.
TEST(LobbySecrets, ACookieReadWhileAnotherIsSetIsAlwaysWhole)
{
    Data::LobbyStructure lobby;
    const std::string first(48, 'a');
    const std::string second(48, 'b');
    std::atomic<bool> done{false};
    std::thread logic([&] {
        for (int i = 0; i < 20000; ++i) {
            lobby.setLoginCookie(boost::shared_ptr<std::string>(new std::string(i % 2 ? first : second)));
            lobby.setGameToken(boost::shared_ptr<std::string>(new std::string(i % 2 ? second : first)));
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        ++reads;
        if (const boost::shared_ptr<std::string> cookie = lobby.loginCookie())
            ASSERT_TRUE(*cookie == first || *cookie == second) << *cookie;
        if (const boost::shared_ptr<std::string> token = lobby.gameToken())
            ASSERT_TRUE(*token == first || *token == second) << *token;
    }
    logic.join();
}

// The hero pick's slots are rewritten on the logic thread (under the slots' lock, as the hero-pick
// process does) while the GUI thread reads them: each copy is one whole write (its name and hero
// written together), the own-slot index one that was set, the lookups a name that was there.
TEST(HeroPickSlots, ASlotCopiedWhileTheLogicRewritesItIsAlwaysWhole)
{
    Data::HeroPickingStructure pick;
    pick.setTeamSize(5);
    const std::string first(48, 'a');
    const std::string second(48, 'b');
    std::atomic<bool> done{false};
    std::thread logic([&] {
        for (int i = 0; i < 20000; ++i) {
            {
                std::unique_lock<std::mutex> lock = pick.lockSlots();
                Data::LobbyPlayerSlot& slot = pick.players[7];
                slot.name = i % 2 ? first : second;
                slot.heroName = slot.name;
                slot.accountId = i % 2 ? 1 : 2;
            }
            pick.setOwnSlotIndex(i % 2 ? 7 : 2);
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        ++reads;
        Data::LobbyPlayerSlot copy;
        ASSERT_TRUE(pick.copySlot(7, copy));
        if (!copy.name.empty()) {
            ASSERT_TRUE(copy.name == first || copy.name == second) << copy.name;
            ASSERT_EQ(copy.heroName, copy.name);
            ASSERT_EQ(copy.accountId, copy.name == first ? 1 : 2);
        }
        const int own = pick.ownSlotIndex();
        ASSERT_TRUE(own == 0 || own == 2 || own == 7) << own;
        const std::string named = pick.getPlayerNameById(1);
        ASSERT_TRUE(named.empty() || named == first) << named;
        const int index = pick.getPlayerIndexByName(second);
        ASSERT_TRUE(index == -1 || index == 7) << index;
    }
    logic.join();
}

// The logic thread looks a leaving player up and clears his slot while the GUI thread takes back
// its own confirmation and copies its slot: each side sees only whole values the other wrote.
TEST(HeroPickSlots, ALeavingPlayerIsFoundAndClearedWhileTheGuiSetsItsOwnStatus)
{
    Data::HeroPickingStructure pick;
    pick.setTeamSize(5);
    pick.setOwnSlotIndex(2);
    const std::string me(40, 'm');
    const std::string opponent(40, 'o');
    {
        std::unique_lock<std::mutex> held = pick.lockSlots();
        pick.slot(2, held)->name = me;
    }
    std::atomic<bool> done{false};
    std::atomic<int> guiRounds{0};
    std::thread gui([&] {
        for (uint32_t i = 0; !done || guiRounds < 100; ++i) {
            pick.setSlotStatus(pick.ownSlotIndex(), i % 2);
            Data::LobbyPlayerSlot own;
            ASSERT_TRUE(pick.copySlot(2, own));
            ASSERT_EQ(own.name, me);
            ASSERT_LE(own.status, 1u);
            ++guiRounds;
        }
        pick.setSlotStatus(pick.ownSlotIndex(), 1);
    });
    // A failed check leaves the loop, not the test: the GUI thread is still joined.
    const auto playLeaves = [&] {
        for (int i = 0; i < 5000; ++i) {
            const int place = 5 + i % 5;
            {
                std::unique_lock<std::mutex> held = pick.lockSlots();
                Data::LobbyPlayerSlot* slot = pick.slot(place, held);
                ASSERT_NE(slot, nullptr);
                slot->name = opponent;
                slot->status = 2;
            }
            ASSERT_EQ(pick.findSlotByName(opponent), place);
            ASSERT_EQ(pick.findSlotByName(me), 2);
            ASSERT_EQ(pick.findSlotByName(""), -1);
            ASSERT_TRUE(pick.clearSlot(place));
            ASSERT_EQ(pick.findSlotByName(opponent), -1);
        }
    };
    playLeaves();
    done = true;
    gui.join();
    EXPECT_FALSE(pick.clearSlot(10));
    Data::LobbyPlayerSlot own;
    ASSERT_TRUE(pick.copySlot(2, own));
    EXPECT_EQ(own.name, me);
    EXPECT_EQ(own.status, 1u);
}

// The GUI thread reaches the slots only by index, which comes from the server: outside 0..9
// nothing is copied or written.
TEST(HeroPickSlots, OnlyTheTenSlotsAreCopiedOrWritten)
{
    Data::HeroPickingStructure pick;
    pick.players[9].name = "Last";
    for (int index : {-1, 10, 12}) {
        Data::LobbyPlayerSlot copy;
        copy.name = "untouched";
        EXPECT_FALSE(pick.copySlot(index, copy)) << index;
        EXPECT_EQ(copy.name, "untouched");
        pick.setSlotStatus(index, 2);
    }
    for (const Data::LobbyPlayerSlot& slot : pick.players)
        EXPECT_EQ(slot.status, 0u);
    Data::LobbyPlayerSlot copy;
    ASSERT_TRUE(pick.copySlot(9, copy));
    EXPECT_EQ(copy.name, "Last");
    pick.setSlotStatus(9, 1);
    EXPECT_EQ(pick.players[9].status, 1u);
}

} // namespace
