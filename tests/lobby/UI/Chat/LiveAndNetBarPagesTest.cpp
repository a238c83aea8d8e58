// The live-broadcast and net-bar pages of the friends panel with real widgets, offscreen: groups
// and counters built from the chat service's lists, the request rate of the live list, the cafe
// strip and the member count through online and offline notices.
#include "SocialTestSupport.h"
#include "support/ResourcePacks.h"

#include "Controllers/UISignals.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatGroupHeader.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Chat/CWLiveBroadcastPage.h"
#include "UI/Chat/CWNetBarPage.h"
#include "UI/Toolkit/UITranslation.h"
#include "Data/ChatClientInfo.h"
#include "Data/NET_CHAT_MEMBER_LIST_Packet.h"
#include "UiMsg.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using social_test::SocialTest;
using testsupport::ChatStateBuilder;

// The live value travels in the record's value2 and the live address ends in the name, so each
// record made here carries a non-empty address whatever its status.
Data::UserBasicInfo streamer(uint32_t id, const std::string& name, int32_t liveValue, uint8_t status)
{
    Data::UserBasicInfo u = ChatStateBuilder::record(id, name, status, "http://live.example/" + name);
    u.value2 = uint32_t(liveValue);
    return u;
}

// Reads column 0 in child order, so a comparison with the result checks the sorting as well as the
// membership. A null group gives an empty list instead of a crash.
QStringList rowsOf(QTreeWidgetItem* group)
{
    QStringList names;
    for (int i = 0; group && i < group->childCount(); ++i)
        names << group->child(i)->text(0);
    return names;
}

// Works on the live page inside a whole CWChat, because the request test turns pages with the
// buttons of the panel's group header.
class LivePageTest : public SocialTest
{
protected:
    void SetUp() override
    {
        // Made before the host is shown: a child widget added to a visible parent stays hidden
        // until it is shown itself.
        panel = new CWChat(host.get());
        showHost();
    }
    CWLiveBroadcastPage* page() const { return panel->liveBroadcastPage(); }
    QTreeWidgetItem* group(int i) const { return page()->memberList()->groupAt(i); }
    // Emits the timer's signal through the meta-object, so no test waits a minute. The emission
    // alone does not stop the timer; when it is inactive afterwards, the page's handler has
    // stopped it.
    void fireTimer() { QMetaObject::invokeMethod(page()->timer(), "timeout"); }

    CWChat* panel = nullptr;
};

TEST_F(LivePageTest, GroupsSplitAt65536AndOfflineStreamersAreCountedNotListed)
{
    // The records sit on both sides of the limit: 65535 still belongs to the first group and 65536
    // opens the second. Away is offline with a value of 9000, which would place it between Edge
    // and Mid if it were listed.
    chatService()->liveBroadcasters_ = {
        shared(streamer(1, "Low", 100, 1)),   shared(streamer(2, "Edge", 65535, 1)), shared(streamer(3, "Away", 9000, 0)),
        shared(streamer(4, "Big", 65536, 1)), shared(streamer(5, "Mid", 3000, 1)),
    };
    UiMsg::LiveBroadcastList_Ready_Notify();
    // The title reads online over total: Low, Edge and Mid make the 3, and Away adds only to the
    // 4.
    EXPECT_EQ(group(0)->text(0), QString::fromUtf8("  美女主播[3/4]"));
    EXPECT_EQ(rowsOf(group(0)), (QStringList{"Edge", "Mid", "Low"})) << "descending live value";
    EXPECT_EQ(group(1)->text(0), QString::fromUtf8("  大神主播[1/1]"));
    EXPECT_EQ(rowsOf(group(1)), QStringList{"Big"});
    // Rows of this page are locked, which turns off the context menu and the double click, but
    // they keep the live address.
    auto* row = qobject_cast<CWChatUserListItem*>(page()->memberList()->tree()->itemWidget(group(0)->child(0), 0));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->interactionLocked);
    EXPECT_FALSE(row->liveUrl().empty());

    // An empty answer has to reset both titles; the counts of the previous list must not stay
    // behind.
    chatService()->liveBroadcasters_.clear();
    UiMsg::LiveBroadcastList_Ready_Notify();
    EXPECT_EQ(group(0)->text(0), QString::fromUtf8("  美女主播[0/0]"));
    EXPECT_EQ(group(1)->text(0), QString::fromUtf8("  大神主播[0/0]"));
}

TEST_F(LivePageTest, AtMostOneRequestAMinuteAndOnlyWhileShown)
{
    // The panel does not open on the live page, so a direct call finds the page hidden and sends
    // nothing.
    page()->requestIfNeeded();
    EXPECT_EQ(requests.count("live"), 0) << "hidden";
    click(panel->groupHeader()->form().btnBeauty);
    ASSERT_EQ(panel->currentPage(), 4);
    EXPECT_EQ(requests.count("live"), 1);
    // Leaving and coming back while the first request is unanswered sends no second one. The
    // minute starts with the answer, not with the request.
    click(panel->groupHeader()->form().btnFriend);
    click(panel->groupHeader()->form().btnBeauty);
    EXPECT_EQ(requests.count("live"), 1) << "no answer yet: nothing more";

    UiMsg::LiveBroadcastList_Ready_Notify();
    EXPECT_TRUE(page()->timer()->isActive());
    EXPECT_EQ(page()->timer()->interval(), 60000);
    // With the page on screen the end of the minute sends the next request and stops the timer,
    // which then waits for the next answer to start again.
    fireTimer();
    EXPECT_EQ(requests.count("live"), 2) << "shown when the minute is up";
    EXPECT_FALSE(page()->timer()->isActive());

    UiMsg::LiveBroadcastList_Ready_Notify();
    // The page must be hidden before the timer fires. The lapse then sends nothing but leaves the
    // page due, so showing it takes the count from 2 to 3 without another wait.
    click(panel->groupHeader()->form().btnFriend);
    fireTimer();
    EXPECT_EQ(requests.count("live"), 2) << "hidden when the minute is up";
    click(panel->groupHeader()->form().btnBeauty);
    EXPECT_EQ(requests.count("live"), 3) << "asked at once when shown again";
}

// Uses the net-bar page alone, without the panel around it. Its members are all in group 0.
class NetBarPageTest : public SocialTest
{
protected:
    void SetUp() override
    {
        page = new CWNetBarPage(host.get());
        showHost();
    }
    QTreeWidgetItem* members() const { return page->memberList()->groupAt(0); }
    // Takes what follows the last colon of the title, so a title such as "Members: [3]" gives
    // "[3]" and the translated words before it do not matter.
    QString countText() const { return members()->text(0).section(':', -1).trimmed(); }
    // Writes the cafe into the service and then raises the notice by hand, in that order, because
    // the page reads the service when the notice comes.
    void setCafe(int id, int level)
    {
        personalInfo()->netBarId_ = id;
        personalInfo()->netBarName_ = "Cafe Nine";
        personalInfo()->netBarLevel_ = level;
        UiMsg::NetBarInfo_Ready_Notify();
    }
    // Ids count up from 10 in the order of the names, so Ash is 10, Bo 11 and Cy 12; the notices
    // in the tests rely on this. Everyone is online, and an empty list clears the members.
    void rebuild(std::initializer_list<const char*> names)
    {
        chatService()->netBarMembers_.clear();
        uint32_t id = 10;
        for (const char* name : names)
            chatService()->netBarMembers_.push_back(shared(ChatStateBuilder::record(id++, name, 1)));
        UiMsg::NetBarMemberList_Ready_Notify();
    }

    CWNetBarPage* page = nullptr;
};

TEST_F(NetBarPageTest, TheBadgeFollowsTheCafeLevelAndIdZeroHidesTheStrip)
{
    // The picture check below looks into the resource packs, which have to be registered first.
    ASSERT_TRUE(testsupport::registerResourcePacks());
    // Levels 1 to 3 have a fixed picture each, and level 0 shows the same one as level 3.
    const std::pair<int, const char*> cases[] = {{1, "jp.png"}, {2, "yp.png"}, {3, "tp.png"}, {0, "tp.png"}};
    for (const auto& c : cases) {
        setCafe(77, c.first);
        EXPECT_TRUE(page->strip()->isVisible());
        EXPECT_EQ(page->nameLabel()->text(), "Cafe Nine");
        EXPECT_TRUE(page->badge()->styleSheet().contains(c.second)) << c.first;
        // The sheet names a picture the packs hold: a missing one leaves the badge blank.
        EXPECT_FALSE(QPixmap(QStringLiteral(":/newLauncher/chat/") + c.second).isNull()) << c.second;
    }
    // The id decides, not the level: level 1 has a badge of its own, yet id 0 hides the strip.
    setCafe(0, 1);
    EXPECT_FALSE(page->strip()->isVisible());
}

TEST_F(NetBarPageTest, TheDetailButtonOpensTheCafePageOnlyOnceACafeWasShown)
{
    std::vector<int> opened;
    // The host is the context object, so the connection ends with it and does not reach into a
    // later test.
    QObject::connect(UISignals::instance(), &UISignals::showNetBarInfoPageSig, host.get(),
                     [&](int id, std::string) { opened.push_back(id); });
    setCafe(0, 1);
    // Id 0 has hidden the strip, and a hidden button cannot be clicked, so the strip is shown by
    // hand. The click then arrives with no cafe to open.
    page->strip()->show();
    click(page->detailButton());
    EXPECT_TRUE(opened.empty());
    setCafe(77, 1);
    click(page->detailButton());
    EXPECT_EQ(opened, std::vector<int>{77});
}

TEST_F(NetBarPageTest, OnlineAndOfflineNoticesKeepTheCountWithTheRows)
{
    rebuild({"Ash", "Bo", "Cy"});
    EXPECT_EQ(countText(), "[3]");
    EXPECT_EQ(members()->childCount(), 3);

    // Id 50 is not among the ids that rebuild gave out, so this is a new row and the count goes
    // from 3 to 4.
    UiMsg::NetBarMember_Online_Notify(shared(ChatStateBuilder::record(50, "Dee", 1)));
    EXPECT_EQ(countText(), "[4]");
    UiMsg::NetBarMember_Offline_Notify(50, "Dee");
    EXPECT_EQ(countText(), "[3]");
    EXPECT_EQ(members()->childCount(), 3);

    // The server reports players that were never listed: the count stays with the rows.
    UiMsg::NetBarMember_Offline_Notify(51, "Nobody");
    UiMsg::NetBarMember_Offline_Notify(52, "");
    EXPECT_EQ(countText(), "[3]");
    // Ash was listed before this rebuild. A late offline notice for her must leave the count at 0,
    // not take it below.
    rebuild({});
    UiMsg::NetBarMember_Offline_Notify(10, "Ash");
    EXPECT_EQ(countText(), "[0]");

    // Both notices can carry a null record, which must change nothing.
    UiMsg::NetBarMember_Online_Notify(boost::shared_ptr<Data::UserBasicInfo>());
    UiMsg::NetBarMember_Changed_Notify(boost::shared_ptr<Data::UserBasicInfo>());
    EXPECT_EQ(countText(), "[0]");
}

TEST_F(NetBarPageTest, AStatusUpdateRefreshesOnlyThatMembersRow)
{
    rebuild({"Ash", "Bo"});
    // Looks the row up anew at each call, so no row pointer is kept across an update.
    auto rowOf = [this](const char* name) {
        return qobject_cast<CWChatUserListItem*>(page->memberList()->findItemWidget(name, members()));
    };
    ASSERT_EQ(rowOf("Ash")->indicatorColor(), int(GREEN));
    UiMsg::NetBarMember_Changed_Notify(shared(ChatStateBuilder::record(10, "Ash", 4)));
    EXPECT_EQ(rowOf("Ash")->indicatorColor(), int(YELLOW));
    EXPECT_EQ(rowOf("Bo")->indicatorColor(), int(GREEN));
    // An update for an id that is not listed adds no row.
    UiMsg::NetBarMember_Changed_Notify(shared(ChatStateBuilder::record(99, "Stranger", 0)));
    EXPECT_EQ(members()->childCount(), 2);
}

// Past the cap a newcomer is not listed: every row listed stays, online, and the title says the
// list is full until a list that fits comes.
TEST_F(NetBarPageTest, PastTheCapTheTitleSaysTheListIsFullAndNoListedMemberGoes)
{
    // The name is built from the id, so member 100 can be found under the key "m100".
    const auto member = [](uint32_t id) {
        boost::shared_ptr<Data::Protocol::ChatClientInfo> client = boost::make_shared<Data::Protocol::ChatClientInfo>();
        client->accountId = id;
        client->name = "m" + std::to_string(id);
        client->status = 1;
        return client;
    };
    std::vector<uint32_t> offline;
    // Declared after the vector it fills, so it disconnects before the vector is destroyed.
    boost::signals2::scoped_connection gone = UiMsg::NetBarMember_Offline_Notify.connect(
        [&](uint32_t id, const std::string&) { offline.push_back(id); });
    const int cap = int(UISvcChat::kNetBarMembers);
    // The bound is inclusive: cap + 1 members come online, with ids 100 to 100 + cap, and the last
    // one is the newcomer past the cap. They arrive on the Msg::Chat side, so the service's own
    // handling is tested too.
    for (uint32_t i = 0; i <= uint32_t(cap); ++i)
        Msg::Chat::ChatNetCafeMemberOnline_Notify(member(100 + i));
    EXPECT_TRUE(offline.empty()) << "nobody online is shown gone";
    EXPECT_EQ(members()->childCount(), cap);
    EXPECT_TRUE(page->memberList()->findItemWidget("m100", members())) << "the first member listed stays";
    EXPECT_FALSE(page->memberList()->findItemWidget(QString("m%1").arg(100 + cap), members()));
    EXPECT_TRUE(page->listFull());
    const QString full = UITranslation::getInstance()->netBarListFullText;
    ASSERT_FALSE(full.isEmpty());
    // The title now holds the full-list text as well as the number, so each is searched for
    // separately.
    EXPECT_TRUE(members()->text(0).contains(QString("[%1]").arg(cap))) << members()->text(0).toStdString();
    EXPECT_TRUE(members()->text(0).contains(full)) << members()->text(0).toStdString();

    boost::shared_ptr<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet> list =
        boost::make_shared<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet>();
    for (uint32_t i = 0; i < 3; ++i)
        list->members.push_back(*member(900 + i));
    list->count = 3;
    // Three members fit under the cap, so this list ends the full state and the title ends in the
    // plain count again.
    Msg::Chat::ChatNetCafeMemberList_Notify(list);
    EXPECT_FALSE(page->listFull());
    EXPECT_EQ(countText(), "[3]");
}

} // namespace
