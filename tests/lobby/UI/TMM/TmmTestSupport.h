/*
 * Builds and tears down the process-wide state that the group page tests run on, and records what
 * the pages send. A Session has to exist first, because it allocates the records that Group writes
 * into and that the widgets read. Tests then act through clickCentre or the keyboard, let events
 * run with waitFor, and read the outcome from the widgets or from BusSpy. BusSpy listens to the
 * static request signals and turns each request into a short text in one shared list, so order and
 * surplus requests can be checked together.
 */
#pragma once
// Shared set-up of the group page tests: the player's records, the UI bridge on this (the GUI)
// thread with the real window adapters, a builder of the team-finder group and a spy on the
// requests that leave for the logic core and the chat server.
#include "lobby/View/WindowTestSupport.h"

#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "SingletonT.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UILogic.h"
#include "View/ViewChatWindow.h"
#include "View/ViewHeroPickWindow.h"
#include "View/ViewMainWindow.h"
#include "View/ViewMatchWindow.h"

#include <QElapsedTimer>
#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tmm_test {

// Returns as soon as the condition holds, without waiting if it already does. After each wait the
// condition is tested before the time, so a result that arrives in the last interval still counts.
inline bool waitFor(const std::function<bool()>& cond, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!cond()) {
        if (clock.elapsed() > ms)
            return false;
        // qWait runs the event loop, so timers and queued signals that the condition depends on
        // can be delivered; a plain sleep would hold them up.
        QTest::qWait(5);
    }
    return true;
}

// The signed-in player "Me" (account 100), the UI bridge and the real adapters; the main window
// only when asked for.
class Session
{
public:
    explicit Session(bool withWindow)
    {
        // The records come first because the next line dereferences chatState_.
        DataPool::LogicState::allocateRecords();
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        chat.accountId = "100";
        chat.users["100"].name = "Me";
        SingletonT<UILogic>::create();
        logic().init();
        // The test's own thread takes the part of the UI thread.
        logic().setUiThreadId(boost::this_thread::get_id());
        ui = &createLobbyUI();
        ui->chatWindowView_.reset(new ViewChatWindow());
        ui->mainWindowView_.reset(new ViewMainWindow());
        ui->matchWindowView_.reset(new ViewMatchWindow());
        ui->heroPickWindowView_.reset(new ViewHeroPickWindow());
        // The adapters belong to the LobbyUI and are handed to the logic from there, so the
        // LobbyUI and all four must exist by now.
        logic().setWindows(ui->chatWindowView_, ui->mainWindowView_, ui->matchWindowView_, ui->heroPickWindowView_);
        if (withWindow) {
            ui->mainForm_.reset(new FrmLobbyMain());
            ui->mainForm_->show();
            window_test::settle();
        }
    }
    ~Session()
    {
        // The order matters: the logic goes before the UI whose adapters it was given, and the
        // records go last because both work on them.
        ui = nullptr;
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        // The message manager outlives the session, so flags set by one test are put back for the
        // next.
        MessageDisplayManager::getInstance().setStopped(false);
        MessageDisplayManager::getInstance().setTutorialHold(false);
        DataPool::LogicState::releaseSessionRecords();
    }
    // The destructor releases global state, so a copy would release it twice.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static UILogic& logic() { return *SingletonT<UILogic>::getInstance(); }
    // The session fills mainForm_ only when it was constructed with true.
    FrmLobbyMain* window() const { return ui->mainForm_.get(); }

    LobbyUI* ui = nullptr;
};

// Writes the team-finder group and the queue flag as the logic thread would.
class Group
{
public:
    // Sets the leader's id only; the leader still has to be added with member(). The setters
    // return the group, so calls can be chained.
    Group& creator(const std::string& id)
    {
        team().leaderId = id;
        return *this;
    }
    Group& member(unsigned char slot, const std::string& id, const std::string& nickname, bool noFriendOffer = false)
    {
        boost::shared_ptr<Data::ClientInfo> m = boost::make_shared<Data::ClientInfo>();
        m->slot = slot;
        m->accountId = id;
        m->nickname = nickname;
        m->noFriendOffer = noFriendOffer ? 1 : 0;
        Data::TeamFinderStructure& t = team();
        // The lock is held until the return, so the list and its count change together for a
        // reader that takes the same lock.
        const auto guard = t.lock();
        t.members.push_back(m);
        t.memberCount = static_cast<uint8_t>(t.members.size());
        return *this;
    }
    Group& queueFlag(uint8_t flag)
    {
        DataPool::LogicState::matchmakingState_->soloMode = flag;
        return *this;
    }
    // A Group holds nothing itself: every instance writes to the same session record.
    static Data::TeamFinderStructure& team() { return *DataPool::LogicState::teamfinderState_; }
};

// Every request towards the logic core and the chat server, in order, as short texts.
class BusSpy
{
public:
    // The lambdas capture this, so a spy must stay where it was constructed.
    BusSpy()
    {
        using namespace Msg;
        keep(TeamFinder::CoreTeamfinder_PlayerReady_Invoke.connect(
            [this](const std::string&, int, const std::string&) { seen.push_back("ready"); }));
        keep(TeamFinder::CoreTeamfinder_PlayerLeft_Invoke.connect(
            [this](const std::string&, int, const std::string&) { seen.push_back("left"); }));
        keep(TeamFinder::CoreTeamfinder_BuddyKick_Invoke.connect(
            [this](const std::string& name, const std::string&, int, const std::string&) { seen.push_back("kick " + name); }));
        keep(TeamFinder::CoreTeamfinder_NewInvite_Invoke.connect(
            [this](const std::vector<std::string>& names, const std::string&, int, const std::string&) {
                // {"Ann", "Bob"} becomes "invite Ann Bob"; an empty list leaves just "invite".
                std::string s = "invite";
                for (const std::string& n : names)
                    s += " " + n;
                seen.push_back(s);
            }));
        keep(Chat::ChatBuddy_Add_Invoke.connect(
            [this](const std::string& name, const std::string&, int, const std::string&) { seen.push_back("add " + name); }));
        keep(Channel::CoreTmmCurrentChannel_SendMsg_Invoke.connect(
            [this](const std::string& text, const std::string& file, int line, const std::string& function) {
                seen.push_back("say " + text);
                // File, line and function are those of the latest message; each new one overwrites
                // them.
                sayFile = file;
                sayLine = line;
                sayFunction = function;
            }));
        keep(Tmm::NotifyGameOptionsChanged.connect([this](boost::shared_ptr<void>) { seen.push_back("options"); }));
        keep(Tmm::NotifySwapGroupType.connect([this](boost::shared_ptr<void>) { seen.push_back("swap"); }));
    }

    std::vector<std::string> seen;
    std::string sayFile;
    int sayLine = 0;
    std::string sayFunction;

private:
    // Storing the connection as a scoped_connection ties it to the spy's lifetime, so no signal
    // calls into a destroyed spy.
    template <class C>
    void keep(const C& c)
    {
        connections_.emplace_back(c);
    }
    // Declared last and therefore destroyed first: the slots are disconnected before the members
    // they write to go away.
    std::vector<boost::signals2::scoped_connection> connections_;
};

// A top-level host shown offscreen, for the widgets that need no main window.
inline void clickCentre(QWidget* w)
{
    // The click goes to the top-level window at the place of the widget's centre, so the widget
    // must be shown and laid out by then.
    window_test::clickAt(w->window(), window_test::inWindow(w, w->rect().center()));
}

} // namespace tmm_test
