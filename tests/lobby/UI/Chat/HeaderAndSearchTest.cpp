// The friends panel's header, its tab bar with the hover tip, the search bar and a search result
// row, driven as a player drives them.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ChatStateBuilder.h"

#include "Controllers/UISignals.h"
#include "LobbyUI.h"
#include "Msg/Chat.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Chat/CWChatGroupHeader.h"
#include "UI/Chat/CWChatHeader.h"
#include "UI/Chat/CWChatSearch.h"
#include "UI/Chat/CWChatSearchListItem.h"
#include "UI/Chat/CWGroupHeaderTips.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UiMsg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

using chrome_test::waitFor;

namespace {

// sendEvent delivers at once, so the event can live on the stack and the handler has finished on
// return. The real mouse pointer isn't involved.
void sendPlain(QWidget* w, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(w, &event);
}

// Fixture for the single widgets without the whole panel. Each test builds its widget on the
// visible host. Members are destroyed in reverse order, so the host goes before the state and the
// session that its widgets may read.
class SocialHeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.self(42, "Me", 17);
        host.resize(600, 200);
        host.show();
        // The tests send clicks and keys to this window, so it has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    chrome_test::PlayerSession session;
    testsupport::ChatStateBuilder state;
    QWidget host;
};

TEST_F(SocialHeaderTest, LevelFollowsTheWholeNameEvenPastItsLabel)
{
    CWChatHeader header(&host);
    const CWChatHeader::Form& f = header.form();
    const QString name = QString(40, QChar('W'));
    header.setNickname(name);
    const int textWidth = QFontMetrics(f.lblName->font()).horizontalAdvance(name);
    // Makes sure that the name really is wider than the 131 pixels at issue; with a shorter one
    // the position below would prove nothing.
    ASSERT_GT(textWidth, 131);
    // The position comes from the full text width and not from the label's. A text 400 pixels wide
    // puts the level at 20 + 400 + 10 = 430.
    EXPECT_EQ(f.lblLevel->pos(), QPoint(20 + textWidth + 10, 16));
    EXPECT_EQ(f.lblLevel->text(), "LV 17");
    EXPECT_EQ(header.property("nickname").toString(), name);

    // The level also follows the personal-info service's notice.
    state.chat().level = 18;
    // The notice carries no number, so the header has to read the new level from the state, which
    // is why that is set first.
    UiMsg::SelfLevel_Changed_Notify();
    EXPECT_EQ(f.lblLevel->text(), "LV 18");

    header.setIndicatorColor(YELLOW);
    EXPECT_TRUE(f.lblStatusIndicator->styleSheet().contains("ingame.png"));
    // A value without a picture is stored and read back, but the picture shown before stays.
    header.setIndicatorColor(7);
    EXPECT_EQ(header.indicatorColor(), 7);
    EXPECT_TRUE(f.lblStatusIndicator->styleSheet().contains("ingame.png"));
}

TEST_F(SocialHeaderTest, ADeletedHeaderHearsNoMoreLevelNotices)
{
    const std::size_t before = UiMsg::SelfLevel_Changed_Notify.num_slots();
    auto* header = new CWChatHeader(&host);
    // Exactly one connection for each header, so the count must fall back to the same number after
    // deletion.
    ASSERT_EQ(UiMsg::SelfLevel_Changed_Notify.num_slots(), before + 1) << "the header listens while it lives";
    delete header;
    EXPECT_EQ(UiMsg::SelfLevel_Changed_Notify.num_slots(), before) << "the deleted header is still called";
    UiMsg::SelfLevel_Changed_Notify();
}

TEST_F(SocialHeaderTest, TipShowsOnlyOverTheThreeTabs)
{
    CWChatGroupHeader tabs(&host);
    tabs.show();
    const CWChatGroupHeader::Form& f = tabs.form();
    EXPECT_TRUE(f.btnFriend->isChecked());
    EXPECT_EQ(tabs.tip()->size(), QSize(55, 25));
    sendPlain(f.btnBeauty, QEvent::Enter);
    EXPECT_TRUE(tabs.tip()->isVisible());
    EXPECT_EQ(tabs.tip()->text(), QString::fromUtf8("直 播"));
    sendPlain(f.btnBeauty, QEvent::Leave);
    EXPECT_FALSE(tabs.tip()->isVisible());
    sendPlain(f.btnNetBar, QEvent::Enter);
    EXPECT_EQ(tabs.tip()->text(), QString::fromUtf8("网 吧"));
    sendPlain(f.btnNetBar, QEvent::Leave);
    // These two tabs get the same Enter event and must show no tip.
    for (QRadioButton* other : {f.btnRecommendation, f.btnGroup}) {
        sendPlain(other, QEvent::Enter);
        EXPECT_FALSE(tabs.tip()->isVisible()) << other->objectName().toStdString();
        sendPlain(other, QEvent::Leave);
    }
}

TEST_F(SocialHeaderTest, RecommendationAsksOnceAndTheNetBarTabNeedsANetBar)
{
    CWChatGroupHeader tabs(&host);
    tabs.show();
    const CWChatGroupHeader::Form& f = tabs.form();
    QSignalSpy asked(&tabs, SIGNAL(getCompanionList()));
    const QPoint on = window_test::inWindow(f.btnRecommendation, QPoint(20, 15));
    window_test::clickAt(&host, on);
    // The second click lands on the tab that is already chosen, five pixels further on, and must
    // not ask again.
    window_test::clickAt(&host, on + QPoint(5, 0));
    EXPECT_EQ(asked.count(), 1);

    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    ASSERT_TRUE(info);
    // Written straight into the service, which announces nothing here, so the tabs have to be told
    // to read it again.
    info->netBarId_ = 12;
    tabs.refreshTabs();
    EXPECT_TRUE(f.btnNetBar->isVisible());
    // The beauty tab moves to make room: x is 111 with a net bar and 61 without, a shift of 50
    // pixels.
    EXPECT_EQ(f.btnBeauty->x(), 111);
    EXPECT_FALSE(f.btnRecommendation->isVisible());
    // Zero and a negative id both mean no net bar, so a mere test for non-zero would fail on -3.
    for (int id : {0, -3}) {
        info->netBarId_ = id;
        tabs.refreshTabs();
        EXPECT_FALSE(f.btnNetBar->isVisible()) << id;
        EXPECT_EQ(f.btnBeauty->x(), 61) << id;
    }
    // The live tab in its new place is the one a click reaches.
    window_test::clickAt(&host, window_test::inWindow(f.btnBeauty, QPoint(17, 12)));
    EXPECT_TRUE(f.btnBeauty->isChecked());
}

TEST_F(SocialHeaderTest, ReturnAndTheButtonEachSearchOnceWithTheText)
{
    CWChatSearch search(&host);
    search.show();
    QSignalSpy searched(&search, SIGNAL(searchText(QString)));
    QSignalSpy changed(&search, SIGNAL(searchTextChanged(QString)));
    // The click gives the field the focus. The keys below go to the window and reach whichever
    // widget has it.
    window_test::clickAt(&host, window_test::inWindow(search.lineEdit(), QPoint(100, 14)));
    for (char c : std::string("Wren"))
        QTest::keyClick(host.windowHandle(), c);
    // One signal for each keystroke, with "W", "Wr", "Wre" and "Wren".
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).toString(), "Wren");
    QTest::keyClick(host.windowHandle(), Qt::Key_Return);
    // Counted after each action, so a Return that searched twice couldn't be mistaken for one
    // search from each.
    ASSERT_EQ(searched.count(), 1);
    window_test::clickAt(&host, window_test::inWindow(search.pushButton(), QPoint(17, 13)));
    ASSERT_EQ(searched.count(), 2);
    EXPECT_EQ(searched.at(0).at(0).toString(), "Wren");
    EXPECT_EQ(searched.at(1).at(0).toString(), "Wren");
}

TEST_F(SocialHeaderTest, AResultOpensThePlayerUnlessItIsTheNotFoundLine)
{
    QSignalSpy shown(UISignals::instance(), SIGNAL(showUserInfoSig(std::string)));
    CWChatSearchListItem row(&host);
    row.show();
    QSignalSpy add(&row, SIGNAL(addFriend(QString)));
    QClickableLabel* name = row.form().labelUsername;
    // The row knows this line by its text, so the test fetches it through the same translation
    // context and source string, and it matches in any language.
    const QString notFound =
        QCoreApplication::translate("CWChatSearchListItem", "No such user or the user is offline");
    name->setText(notFound);
    window_test::clickAt(&host, window_test::inWindow(name, QPoint(10, 10)));
    // Waits longer than a double click can take. A single click may be reported only after that
    // time, so an earlier zero would prove nothing. It also keeps the next click from being joined
    // to this one.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(shown.count(), 0);

    name->setText("Wren");
    window_test::clickAt(&host, window_test::inWindow(name, QPoint(10, 10)));
    // Polled for the same reason: the signal may come some time after the click.
    ASSERT_TRUE(waitFor([&] { return shown.count() == 1; }));
    window_test::clickAt(&host, window_test::inWindow(row.form().addButton, QPoint(10, 10)));
    ASSERT_EQ(add.count(), 1);
    EXPECT_EQ(add.at(0).at(0).toString(), "Wren");
}

TEST_F(SocialHeaderTest, TheAddButtonAsksTheChatServerToBefriendTheShownName)
{
    createLobbyUI();
    std::vector<std::string> asked;
    // Declared after `asked`, which the lambda holds by reference, so the connection is cut before
    // the vector is destroyed.
    boost::signals2::scoped_connection spy = Msg::Chat::ChatBuddy_Add_Invoke.connect(
        [&](const std::string& name, const std::string&, int, const std::string&) { asked.push_back(name); });
    {
        // The inner block ends the row's life before the lobby UI is released.
        CWChatSearchListItem row(&host);
        row.show();
        row.form().labelUsername->setText("Wren");
        window_test::clickAt(&host, window_test::inWindow(row.form().addButton, QPoint(10, 10)));
    }
    releaseLobbyUI();
    // Compares the whole list, so a second request for the same name would fail too.
    EXPECT_EQ(asked, std::vector<std::string>{"Wren"});
}

} // namespace
