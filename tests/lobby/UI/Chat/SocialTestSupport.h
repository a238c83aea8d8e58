/*
 * Drives the panels from both ends and watches what comes out. The fixture first creates the lobby
 * front and hands it the fake windows; a test then adds its widgets to the host, shows it, and
 * clicks through the host window. Data goes in through the services or the chat state, followed by
 * a notice that makes the widgets read it, and requests the widgets send on the message bus end up
 * as texts in the journal. On the way out the widgets go before the lobby front.
 */
#pragma once
// Shared set-up of the social panel tests: the signed-in player's records with the real UI
// services on this (the GUI) thread, the lobby front object with fake window adapters behind its
// slot adapters, a shown top-level host, and a journal of the requests that reach the bus.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ChatStateBuilder.h"
#include "support/FakeWindows.h"

#include "LobbyUI.h"
#include "Msg/Chat.h"
#include "Msg/Notfication.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcPersonalInfo.h"
#include "UILogic.h"

#include <QTest>
#include <QWidget>
#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace social_test {

// The chat-side requests, in order, as short texts.
class RequestJournal
{
public:
    // Each handler keeps only the part that tests compare, such as a name or an id, and drops the
    // remaining arguments.
    RequestJournal()
    {
        using namespace Msg::Chat;
        keep(AddToBlockListByName_Invoke.connect([this](std::string name) { seen.push_back("block " + name); }));
        keep(RemoveBlockList_Invoke.connect([this](int id) { seen.push_back("unblock " + std::to_string(id)); }));
        keep(ChatCompanionList_Get_Invoke.connect(
            [this](const std::string&, int, const std::string&) { seen.push_back("companions"); }));
        keep(ChatLiveBroadcastList_Get_Invoke.connect([this] { seen.push_back("live"); }));
        keep(ChatBuddy_Remove_Invoke.connect(
            [this](std::string name, const std::string&, int, const std::string&) { seen.push_back("unfriend " + name); }));
        keep(CoreBuddy_MsgSend_Invoke.connect(
            [this](const std::string& buddy, const std::string& text, const std::string&, int, const std::string&) {
                seen.push_back("say " + buddy + ":" + text);
            }));
        keep(CoreBuddy_ChatMsgCheck_Invoke.connect(
            [this](bool open, const std::string&, int, const std::string&) { seen.push_back(open ? "check open" : "check closed"); }));
        keep(CoreBuddy_ChatChange_Invoke.connect(
            [this](const std::string& name, const std::string&, int, const std::string&) { seen.push_back("partner " + name); }));
        keep(ChatUserInfo_Get_Invoke.connect(
            [this](const std::string& name, const std::string&, int, const std::string&) { seen.push_back("lookup " + name); }));
        keep(Msg::Notfication::Core_NotificationConfirmed_Invoke.connect(
            [this](boost::shared_ptr<Data::Notification>, const std::string&, int, const std::string&) { seen.push_back("confirm"); }));
        keep(Msg::Notfication::Core_NotificationIgnored_Invoke.connect(
            [this](boost::shared_ptr<Data::Notification>, const std::string&, int, const std::string&) { seen.push_back("ignore"); }));
    }
    // Compares whole texts: "live" matches exactly, while "say" alone does not count "say
    // Wren:hi".
    long count(const std::string& what) const { return std::count(seen.begin(), seen.end(), what); }

    std::vector<std::string> seen;

private:
    template <class C>
    void keep(const C& c)
    {
        connections_.emplace_back(c);
    }
    // Declared after the texts, so the handlers are disconnected before the vector they write to
    // is destroyed.
    std::vector<boost::signals2::scoped_connection> connections_;
};

class SocialTest : public ::testing::Test
{
protected:
    SocialTest()
    {
        createLobbyUI();
        // The fakes are members and already built when this body runs, and they are in place
        // before a test makes its first widget.
        SingletonT<UILogic>::getInstance()->setWindows(windows.chat, windows.main, windows.match, windows.pick);
        host->resize(1280, 730);
    }
    ~SocialTest() override
    {
        // The host and its child widgets must go while the lobby front still exists. Left to the
        // members' own destruction, they would go after releaseLobbyUI.
        host.reset();
        releaseLobbyUI();
    }

    // Call it after adding the widgets, or show later ones by hand. A failed ASSERT ends only this
    // helper, not the test that called it.
    void showHost()
    {
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        // Focus moves (and their focus-out events) need the active window.
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    // A left click where a player would click the widget: through the host window.
    void click(QWidget* w, QPoint at = QPoint(-1, -1))
    {
        // A negative x stands for "no point given" and selects the widget's centre.
        window_test::clickAt(host.get(), window_test::inWindow(w, at.x() < 0 ? w->rect().center() : at));
    }
    static boost::shared_ptr<UISvcChat> chatService() { return findUISvc<UISvcChat>(SvcChat); }
    static boost::shared_ptr<UISvcPersonalInfo> personalInfo() { return findUISvc<UISvcPersonalInfo>(SvcPersonalInfo); }
    static boost::shared_ptr<Data::UserBasicInfo> shared(const Data::UserBasicInfo& record)
    {
        // Makes a copy on the heap, so changing the caller's record later does not reach what the
        // service holds.
        return boost::make_shared<Data::UserBasicInfo>(record);
    }

    chrome_test::PlayerSession session;
    testsupport::ChatStateBuilder state;
    fakes::FakeWindows windows;
    RequestJournal requests;
    // Declared last, so it would be the first member destroyed even without the reset in the
    // destructor.
    std::unique_ptr<QWidget> host{new QWidget()};
};

} // namespace social_test
