/*
 * Turns calls on the window interfaces into lines of text that a test can compare. An arg overload
 * writes one argument, call joins the arguments behind the method name, and Journal keeps the
 * finished line with the id of the calling thread. The four mock classes each hold a shared
 * pointer to a Journal, and FakeWindows gathers one of each beside the journal. A test should
 * build its expected lines with the same call and arg functions, so that both sides agree on
 * quoting and suffixes.
 */
#pragma once
// gmock stand-ins for the four window adapters. By default every call is written to one shared
// journal as "window.operation(args)" with the thread it came on, so a test can check what reached
// the windows, in which order and on which thread; EXPECT_CALL still works on top.
// Constructors and destructors live in FakeWindows.cpp: there, once, the mocks' vtables and their
// default actions are compiled, not in every test source that includes this header.
#include <gmock/gmock.h>

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Notification.h"
#include "Utils/TextConv.h"
#include "Controllers/IChatAdapter.h"
#include "Controllers/IHeroPickWindowAdapter.h"
#include "Controllers/IMainWindowAdapter.h"
#include "Controllers/IMatchWindowAdapter.h"

namespace fakes {

// One argument as the journal writes it.
inline std::string arg(int v) { return std::to_string(v); }
// The suffix keeps the types apart: 7u is written "7u" and 7 is written "7", so an expected line
// must pass an unsigned value where the window method takes one.
inline std::string arg(unsigned int v) { return std::to_string(v) + "u"; }
// Without this overload a bool would be promoted to int and appear as 1 or 0.
inline std::string arg(bool v) { return v ? "true" : "false"; }
// The quotes keep an empty string visible: f("") differs from f().
inline std::string arg(const std::string& v) { return "\"" + v + "\""; }
// Needed for string literals: a pointer converts to bool in preference to std::string, so a
// literal would otherwise be written as true. The pointer must not be null.
inline std::string arg(const char* v) { return arg(std::string(v)); }
inline std::string arg(const std::wstring& v) { return "L\"" + wideToUtf8(v) + "\""; }
// Writes the identity of the object, not its contents: two pointers to the same address give the
// same text. It also takes shared_ptr<void>, which many window methods use.
template <class T>
std::string arg(const boost::shared_ptr<T>& p)
{
    // Gives null one fixed spelling, since the text that %p prints for it depends on the C
    // library.
    if (!p)
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "@%p", static_cast<const void*>(p.get()));
    return text;
}
inline std::string arg(const std::vector<std::string>& v)
{
    std::string s = "[";
    // The comma goes before every element but the first, so {"a","b"} becomes ["a","b"] and an
    // empty vector becomes [].
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + arg(v[i]);
    return s + "]";
}

// "name(a,b,...)", the form both the fakes and the tests' expectations use.
inline std::string call(const std::string& name) { return name + "()"; }
// Takes one or more arguments; the overload above serves none. The arg overloads have to stay
// declared before this template: for types such as int or std::string, one added below would not
// be found.
template <class A, class... R>
std::string call(const std::string& name, const A& first, const R&... rest)
{
    std::string s = name + "(" + arg(first);
    // Appends the remaining arguments from left to right, an order the braced list guarantees. The
    // leading 0 keeps the array from being empty when rest is empty. For example, call("f", 1,
    // true) starts as "f(1" and ends as "f(1,true)".
    int unused[] = {0, (s += "," + arg(rest), 0)...};
    (void)unused;
    return s + ")";
}

class Journal
{
public:
    // The thread is a boost id, so compare it with boost::this_thread::get_id() or
    // boost::thread::get_id(), not with a std::thread::id.
    struct Entry
    {
        std::string call;
        boost::thread::id thread;
    };

    // Arguments become text at once, so the journal keeps no shared pointer alive and later
    // changes to an object do not alter its line.
    template <class... A>
    void record(const std::string& name, const A&... a)
    {
        // Held through formatting and appending, so the entries stand in the order in which
        // threads got the lock. The mutex is not recursive: nothing called from here may use the
        // same journal.
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back({call(name, a...), boost::this_thread::get_id()});
    }
    // A line written as it stands.
    void recordText(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back({text, boost::this_thread::get_id()});
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::vector<Entry> entries() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    std::vector<std::string> calls() const
    {
        std::vector<std::string> out;
        // Locking is left to entries(); taking mutex_ here as well would deadlock.
        for (const Entry& e : entries())
            out.push_back(e.call);
        return out;
    }
    // With other threads recording, the count may be out of date as soon as it is returned.
    std::size_t size() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_.size();
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    // Mutable because the const readers lock it too; it guards entries_.
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// The override in each mock makes a changed interface signature a compile error here, instead of a
// mock that is never called.
class FakeMainWindow : public IMainWindowAdapter
{
public:
    explicit FakeMainWindow(std::shared_ptr<Journal> journal);
    virtual ~FakeMainWindow();

    MOCK_METHOD(void, quitApplication, (), (override));
    MOCK_METHOD(void, onUiStarted, (), (override));
    MOCK_METHOD(void, showGameDisconnect, (int), (override));
    MOCK_METHOD(void, hideStartupMask, (), (override));
    MOCK_METHOD(void, showReconnectPrompt, (int), (override));
    MOCK_METHOD(void, showMainHall, (), (override));
    MOCK_METHOD(void, onBackFromGame, (int), (override));
    MOCK_METHOD(void, showTeamPage, (), (override));
    MOCK_METHOD(void, showGameRoomPage, (), (override));
    MOCK_METHOD(void, returnToLobby, (), (override));
    MOCK_METHOD(void, showMainHallAfterGame, (), (override));
    MOCK_METHOD(void, resumeMessages, (), (override));
    MOCK_METHOD(void, showHeldMessages, (), (override));
    MOCK_METHOD(void, showGameRoom, (int, boost::shared_ptr<void>), (override));
    MOCK_METHOD(void, showStatisticsPage, (), (override));
    MOCK_METHOD(void, showTutorialPage, (int), (override));
    MOCK_METHOD(void, showTrainingCampPage, (), (override));
    MOCK_METHOD(void, onNicknameResult, (int, const std::string&), (override));
    MOCK_METHOD(void, showGroupError, (int, int), (override));
    MOCK_METHOD(void, showNotification, (const boost::shared_ptr<Data::Notification>&), (override));
    MOCK_METHOD(void, hideNotificationDialogs, (), (override));
    MOCK_METHOD(void, hideMainWindow, (), (override));
    MOCK_METHOD(void, onRoomPlayerJoined, (boost::shared_ptr<void>), (override));
    MOCK_METHOD(void, onRoomPlayerLeft, (boost::shared_ptr<void>), (override));
    MOCK_METHOD(void, onRoomSlotChanged, (boost::shared_ptr<void>), (override));
    MOCK_METHOD(void, leaveRoom, (), (override));
    MOCK_METHOD(void, onRoomList, (boost::shared_ptr<void>), (override));
    MOCK_METHOD(void, onSpectatorReady, (), (override));
    MOCK_METHOD(void, showAllRoomTitles, (), (override));
    MOCK_METHOD(void, onRoomChannelMessage, (const boost::shared_ptr<void>&), (override));
    MOCK_METHOD(void, onPurchaseResult, (int), (override));
    MOCK_METHOD(void, showJoinRoomError, (int), (override));
    MOCK_METHOD(void, onReceiveTasks, (const boost::shared_ptr<void>&), (override));
    MOCK_METHOD(void, onReceiveChangeTask, (const boost::shared_ptr<void>&), (override));
    MOCK_METHOD(void, showQueueTimeout, (), (override));
    MOCK_METHOD(void, onChatServerReady, (), (override));
    MOCK_METHOD(void, onHeroPickRejected, (), (override));

private:
    // Shared ownership: a window that outlives FakeWindows still has its journal.
    std::shared_ptr<Journal> journal_;
};

class FakeChatWindow : public IChatAdapter
{
public:
    explicit FakeChatWindow(std::shared_ptr<Journal> journal);
    virtual ~FakeChatWindow();

    MOCK_METHOD(void, hideChatPanels, (), (override));
    MOCK_METHOD(void, showBuddySearchResult, (std::string, bool), (override));
    MOCK_METHOD(void, showFriendList, (), (override));
    MOCK_METHOD(void, hideFriendList, (), (override));
    MOCK_METHOD(void, showFriendPage, (), (override));
    MOCK_METHOD(void, showGroupPage, (), (override));
    MOCK_METHOD(void, openBuddyChat, (std::string), (override));
    MOCK_METHOD(void, showChatPopup, (), (override));
    MOCK_METHOD(void, hideChatPopup, (), (override));
    MOCK_METHOD(void, showNotificationList, (), (override));
    MOCK_METHOD(void, hideNotificationList, (), (override));
    MOCK_METHOD(void, receiveBuddyMessage, (std::string, std::string, std::string), (override));
    MOCK_METHOD(void, showOwnMessage, (std::string, std::string, std::string), (override));
    // Returns a value, so a test that needs certain text sets it with ON_CALL or an action on
    // EXPECT_CALL.
    MOCK_METHOD(std::string, getInputText, (), (override));
    MOCK_METHOD(void, addNotification, (boost::shared_ptr<Data::Notification>), (override));
    MOCK_METHOD(void, removeNotification, (std::string), (override));
    MOCK_METHOD(bool, isNotificationListVisible, (), (override));
    MOCK_METHOD(void, reloadChatHistory, (), (override));

    // What isNotificationListVisible answers by default.
    bool notificationListVisible = false;

private:
    std::shared_ptr<Journal> journal_;
};

class FakeMatchWindow : public IMatchWindowAdapter
{
public:
    explicit FakeMatchWindow(std::shared_ptr<Journal> journal);
    virtual ~FakeMatchWindow();

    MOCK_METHOD(void, backToMainHall, (), (override));
    // Through call, a list of two names reads setInviteCandidates(["a","b"]).
    MOCK_METHOD(void, setInviteCandidates, (const std::vector<std::string>&), (override));
    MOCK_METHOD(void, hideInviteDialog, (), (override));
    MOCK_METHOD(void, showInviteDialogForRoom, (), (override));
    MOCK_METHOD(void, showInviteDialogForTeam, (), (override));
    MOCK_METHOD(void, setGroupBusy, (bool), (override));
    MOCK_METHOD(void, onTeamChannelMessage, (const std::string&, const std::string&, const std::string&), (override));
    MOCK_METHOD(void, onTeamSystemMessage, (int, std::string), (override));

private:
    std::shared_ptr<Journal> journal_;
};

class FakeHeroPickWindow : public IHeroPickWindowAdapter
{
public:
    explicit FakeHeroPickWindow(std::shared_ptr<Journal> journal);
    virtual ~FakeHeroPickWindow();

    MOCK_METHOD(void, reserved, (), (override));
    MOCK_METHOD(void, setPlayerIdentity, (int, int, const std::string&, const std::string&, int), (override));
    MOCK_METHOD(void, setCountDown, (int, bool), (override));
    MOCK_METHOD(void, finishSelection, (), (override));
    MOCK_METHOD(void, updatePlayerHero, (int, std::string, std::string, int), (override));
    MOCK_METHOD(void, confirmPlayerHero, (int), (override));
    MOCK_METHOD(void, setTeamProficiency, (boost::shared_ptr<void>), (override));
    MOCK_METHOD(void, setPlayerProficiency, (std::string, std::string), (override));
    // Both special spellings meet here: call("enterHeroPick", 7u, std::wstring(L"x")) gives
    // enterHeroPick(7u,L"x").
    MOCK_METHOD(void, enterHeroPick, (unsigned int, std::wstring), (override));
    MOCK_METHOD(void, showPlayerChat, (int, std::string), (override));
    MOCK_METHOD(void, appendStrategyMessage, (std::string, std::string), (override));
    MOCK_METHOD(void, closeReadyTimer, (), (override));
    MOCK_METHOD(void, cancelPendingEntry, (), (override));

private:
    std::shared_ptr<Journal> journal_;
};

// The four fakes over one journal, as NiceMocks (unexpected calls are the journal's business).
struct FakeWindows
{
    FakeWindows();
    // gmock verifies a mock's expectations when the mock is destroyed, so a window still held
    // elsewhere is checked only when its last owner lets go.
    ~FakeWindows();

    // Declared before the windows, so it is initialized before them and released after them.
    std::shared_ptr<Journal> journal;
    // NiceMock silences only methods without an EXPECT_CALL; once a method has one, a call that
    // matches none of its expectations still fails the test. The boost pointer converts to a
    // boost::shared_ptr to the adapter interface.
    boost::shared_ptr<testing::NiceMock<FakeChatWindow>> chat;
    boost::shared_ptr<testing::NiceMock<FakeMainWindow>> main;
    boost::shared_ptr<testing::NiceMock<FakeMatchWindow>> match;
    boost::shared_ptr<testing::NiceMock<FakeHeroPickWindow>> pick;
};

} // namespace fakes
