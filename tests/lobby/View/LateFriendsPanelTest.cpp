// The friends panel is made when the player first opens it. Whatever was announced before then
// must be on it as on a panel made at start-up that heard every announcement: friends, blocks, the
// header, the net-bar strip and members, recommendations and live streamers.
#include "lobby/UI/TMM/TmmTestSupport.h"
#include "support/ChatStateBuilder.h"

#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatBlockListItem.h"
#include "UI/Chat/CWChatHeader.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Chat/CWLiveBroadcastPage.h"
#include "UI/Chat/CWNetBarPage.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UiMsg.h"
#include "View/ViewManager.h"
#include "View/ViewSystemOperation.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <boost/make_shared.hpp>
#include <functional>
#include <gtest/gtest.h>

using tmm_test::Session;
using testsupport::ChatStateBuilder;

namespace {

boost::shared_ptr<UISvcChat> chatService() { return findUISvc<UISvcChat>(SvcChat); }

boost::shared_ptr<Data::UserBasicInfo> member(uint32_t id, const std::string& name, uint8_t status)
{
    return boost::make_shared<Data::UserBasicInfo>(ChatStateBuilder::record(id, name, status));
}

// Every group of a tree: its title, then each row's name, its online mark and what its widget shows.
void describeTree(QStringList& out, const char* what, QTreeWidget* tree)
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        out << QString("%1 group %2 expanded %3").arg(what, group->text(0)).arg(group->isExpanded());
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            QString line = QString("  %1 online %2").arg(item->text(0), item->data(1, Qt::DisplayRole).toString());
            QWidget* row = tree->itemWidget(item, 0);
            if (auto* user = qobject_cast<CWChatUserListItem*>(row))
                line += QString(" colour %1").arg(user->indicatorColor());
            else if (auto* block = qobject_cast<CWChatBlockListItem*>(row))
                line += QString(" blocked %1").arg(block->clientId());
            out << line;
        }
    }
}

// One line per thing shown, joined: a difference reads as text.
std::string describe(CWChat* panel)
{
    QStringList out;
    const CWChatHeader::Form& header = panel->chatHeader()->form();
    out << "header " + header.lblName->text() + " " + header.lblSignature->text() + " " + header.lblLevel->text() +
               QString(" colour %1").arg(panel->chatHeader()->indicatorColor());
    describeTree(out, "friends", panel->friendList()->tree());
    describeTree(out, "recommended", panel->recommendationList()->tree());
    CWNetBarPage* bar = panel->netBarPage();
    out << QString("net bar strip %1 %2 %3 members %4")
               .arg(bar->strip()->isVisibleTo(bar))
               .arg(bar->nameLabel()->text(), bar->badge()->styleSheet())
               .arg(bar->memberCount());
    describeTree(out, "net bar", bar->memberList()->tree());
    describeTree(out, "live", panel->liveBroadcastPage()->memberList()->tree());
    return out.join('\n').toStdString();
}

std::string childrenOf(QTreeWidgetItem* group)
{
    QStringList names;
    for (int i = 0; group && i < group->childCount(); ++i)
        names << group->child(i)->text(0);
    return names.join(',').toStdString();
}

struct Announcements
{
    const char* name;
    std::function<void(ChatStateBuilder&)> send;
};

void setStatus(ChatStateBuilder& state, uint32_t id, uint8_t status)
{
    Data::UserBasicInfo& user = state.chat().users[std::to_string(id)];
    const bool was = user.status != 0;
    user.status = status;
    state.chat().updateOnlineCounts(user, was);
    UiMsg::Buddy_StatusChanged_Notify(std::to_string(id));
}

// A sign-in: the player's own status before the list, a buddy's status before the list too (no
// row to mark yet), the list with a block, the first statuses, then the day's changes.
void signInAndADay(ChatStateBuilder& state)
{
    setStatus(state, 100, 1);
    state.buddy(7, "Wren", 1).buddy(8, "Ash", 0).buddy(9, "Bo", 0).blocked(40, "Grim");
    UiMsg::Buddy_StatusChanged_Notify("7");
    UiMsg::BuddyList_Ready_Notify();
    setStatus(state, 8, 0);
    setStatus(state, 9, 1);
    window_test::settle();
    // Approved after the list: appended, though its id sorts first.
    state.buddy(10, "Cy", 1);
    UiMsg::Buddy_Approved_Notify("10");
    // Approved, then removed again.
    state.buddy(11, "Dot", 1);
    UiMsg::Buddy_Approved_Notify("11");
    state.chat().buddyGroups["friend"].members.erase("11");
    --state.chat().buddyGroups["friend"].onlineCount;
    UiMsg::Buddy_Removed_Notify("Dot", "friend");
    // Blocks added after the list come last, in their order; a lifted one goes.
    Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 60, "Zed");
    Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 30, "Kai");
    Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 50, "Lem");
    Msg::Chat::ChatRemoveBlock_Response_Notify(true, 50);
    setStatus(state, 8, 4);
    setStatus(state, 100, 5);
    window_test::settle();

    boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    info->netBarId_ = 12;
    info->netBarName_ = "Cafe Nine";
    info->netBarLevel_ = 2;
    UiMsg::NetBarInfo_Ready_Notify();
    chatService()->netBarMembers_ = {member(20, "Ann", 1), member(21, "Ben", 1)};
    UiMsg::NetBarMemberList_Ready_Notify();
    chatService()->netBarMembers_.push_back(member(22, "Cat", 1));
    UiMsg::NetBarMember_Online_Notify(chatService()->netBarMembers_.back());
    chatService()->netBarMembers_.erase(chatService()->netBarMembers_.begin() + 1);
    UiMsg::NetBarMember_Offline_Notify(21, "Ben");
    chatService()->netBarMembers_[0]->status = 4;
    UiMsg::NetBarMember_Changed_Notify(chatService()->netBarMembers_[0]);

    chatService()->companions_ = {member(70, "Quill", 1)};
    UiMsg::CompanionList_Ready_Notify();
    chatService()->liveBroadcasters_ = {member(80, "Sky", 1), member(81, "Tam", 0)};
    UiMsg::LiveBroadcastList_Ready_Notify();
    UiMsg::SelfLevel_Changed_Notify();
}

// A second sign-in replaces the first list: what was said about the first is gone.
void signInTwice(ChatStateBuilder& state)
{
    state.buddy(7, "Wren", 1).buddy(8, "Ash", 1);
    UiMsg::BuddyList_Ready_Notify();
    setStatus(state, 7, 0);
    state.buddy(9, "Bo", 1);
    UiMsg::Buddy_Approved_Notify("9");
    Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 60, "Zed");
    window_test::settle();
    UiMsg::BuddyList_Ready_Notify();
    setStatus(state, 8, 0);
    UiMsg::SelfLevel_Changed_Notify();
    setStatus(state, 100, 1);
}

TEST(LateFriendsPanel, OpenedLateItShowsWhatAPanelMadeAtStartShows)
{
    const Announcements cases[] = {
        {"nothing yet", [](ChatStateBuilder&) {}},
        {"a sign-in and a day", signInAndADay},
        {"two sign-ins", signInTwice},
    };
    for (const Announcements& c : cases) {
        Session session{true};
        ChatStateBuilder state;
        state.self(100, "Me", 23);
        FrmLobbyMain* window = session.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        CWWidgetChatRelatedPages* pages = window->chatPages();
        EXPECT_EQ(pages->madeChatUser(), nullptr) << c.name << ": made before it was opened";
        EXPECT_EQ(window->findChild<CWChat*>(), nullptr) << c.name;
        // The reference: a panel made before any announcement, as the window did at start-up.
        CWWidgetChatRelatedPages reference;
        CWChat* early = reference.chatUser();

        c.send(state);
        window_test::settle();
        EXPECT_EQ(pages->madeChatUser(), nullptr) << c.name << ": announcements made the panel";

        // Signed in, the player opens the friends panel with the buddy button.
        window->viewManager()->enterLobbyState();
        window_test::settle();
        auto* system = static_cast<ViewSystemOperation*>(window->viewManager()->getLayer(ViewManager::SystemOperation));
        CWSimpleButton* buddy = system->form().buddy;
        window_test::clickAt(window, window_test::inWindow(buddy, buddy->rect().center()));
        window_test::settle();
        CWChat* late = pages->madeChatUser();
        ASSERT_NE(late, nullptr) << c.name;
        ASSERT_TRUE(late->isVisible()) << c.name;
        // The reference gets what opening did to the window's panel.
        reference.showFriendList();
        window_test::settle();
        EXPECT_EQ(describe(late), describe(early)) << c.name;
    }
}

// The day above, read on the late panel itself: the comparison is not of two empty panels.
TEST(LateFriendsPanel, TheLatePanelShowsTheDay)
{
    Session session{true};
    ChatStateBuilder state;
    state.self(100, "Me", 23);
    signInAndADay(state);
    CWChat* panel = session.window()->chatPages()->chatUser();
    window_test::settle();
    const std::string seen = describe(panel);
    EXPECT_EQ(panel->chatHeader()->nickname(), "Me");
    EXPECT_EQ(panel->chatHeader()->signature(), "InGame");
    // Online first; the approved friend after those listed at sign-in; Wren had no status since the
    // list, so no online mark, as before.
    EXPECT_EQ(childrenOf(panel->friendList()->groupAt(0)), "Bo,Cy,Ash,Wren") << seen;
    EXPECT_EQ(childrenOf(panel->friendList()->groupAt(1)), "Grim,Zed,Kai") << seen;
    EXPECT_EQ(panel->netBarPage()->memberCount(), 2);
    EXPECT_EQ(childrenOf(panel->netBarPage()->memberList()->groupAt(0)), "Ann,Cat");
    EXPECT_EQ(panel->netBarPage()->nameLabel()->text(), "Cafe Nine");
    EXPECT_EQ(childrenOf(panel->recommendationList()->groupAt(0)), "Quill");
    EXPECT_EQ(childrenOf(panel->liveBroadcastPage()->memberList()->groupAt(0)), "Sky");
}

// A refused block shows its error once, before the panel is made and after.
TEST(LateFriendsPanel, ARefusedBlockShowsOneErrorWithOrWithoutThePanel)
{
    Session session{true};
    ChatStateBuilder state;
    state.self(100, "Me", 23);
    QSignalSpy popups(UISignals::instance(), SIGNAL(showGeneralPopupSig(const int&, const QString&)));
    Msg::Chat::ChatAddBlock_Response_Notify(false, 3, 0, "x");
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(1).toString(), CWChat::blockFailureText(3));
    session.window()->chatPages()->showFriendList();
    Msg::Chat::ChatAddBlock_Response_Notify(false, 1, 0, "x");
    ASSERT_EQ(popups.count(), 2);
    EXPECT_EQ(popups.at(1).at(1).toString(), CWChat::blockFailureText(1));
}

} // namespace
