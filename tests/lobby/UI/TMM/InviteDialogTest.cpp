// The invite-players dialog in the main window, driven by the match window adapter as the
// controllers drive it: the counter, the moves between the lists, the search and the OK road.
#include "lobby/UI/TMM/TmmTestSupport.h"

#include "UI/TMM/CWDialogInvitePlayers.h"
#include "Services/LobbyQueries.h"
#include "lobby/UI/Store/StoreTestSupport.h"
#include "UI/TMM/CWWidgetInviteListItem.h"
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tmm_test;

namespace {

// Drives the invite dialog with simulated mouse and key input on the session's main window and
// reads both lists back as plain names. open() hands the candidates to the match window adapter,
// shows the dialog and lets pending events settle. move() then clicks a row's own button, and
// rows() and the counter label tell where the players ended up. The invitation that OK sends is
// read from bus.seen. The portrait test at the end needs no dialog: it swaps the global chat state
// for its own and puts the old one back.
class InviteDialogTest : public ::testing::Test
{
protected:
    CWDialogInvitePlayers* dialog() { return session.window()->getInvitePlayersDialog(); }
    const CWDialogInvitePlayers::Form& form() { return dialog()->form(); }
    void open(const std::vector<std::string>& names)
    {
        session.ui->matchWindowView_->setInviteCandidates(names);
        session.ui->matchWindowView_->showInviteDialogForTeam();
        window_test::settle();
    }
    void click(QWidget* w) { window_test::clickAt(session.window(), window_test::inWindow(w, w->rect().center())); }
    void doubleClick(QWidget* w)
    {
        const QPoint at = window_test::inWindow(w, w->rect().center());
        // The event goes to the window, not to the widget, so Qt picks the receiver under the
        // point as it does for a real mouse.
        QTest::mouseDClick(session.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Real rows from the top, with the shown ones only when asked; "" for a placeholder shown.
    static std::vector<std::string> rows(CListWidgetWithPlaceHolder* list, bool shownOnly)
    {
        std::vector<std::string> names;
        for (int row = 0; row < list->count(); ++row) {
            auto* w = qobject_cast<CWWidgetInviteListItem*>(list->itemWidget(list->item(row)));
            // The cast yields null for an item without a row widget, and such an item is skipped.
            if (!w || (shownOnly && list->isRowHidden(row)))
                continue;
            names.push_back(w->isPlaceHolder() ? "" : w->nickname());
        }
        return names;
    }
    // Hidden rows are searched too, the match is exact, and the result is null when the name is
    // not in this list.
    CWWidgetInviteListItem* rowOf(CListWidgetWithPlaceHolder* list, const std::string& name)
    {
        for (int row = 0; row < list->count(); ++row) {
            auto* w = qobject_cast<CWWidgetInviteListItem*>(list->itemWidget(list->item(row)));
            if (w && !w->isPlaceHolder() && w->nickname() == name)
                return w;
        }
        return nullptr;
    }
    void move(CListWidgetWithPlaceHolder* from, const std::string& name)
    {
        CWWidgetInviteListItem* w = rowOf(from, name);
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(w, nullptr) << name;
        click(w->form().action);
        window_test::settle();
    }

    // Declared before the spy, so the session is set up first and torn down last.
    Session session{true};
    BusSpy bus;
};

TEST_F(InviteDialogTest, NoCandidatesShowFourEmptyRowsOnEachSide)
{
    open({});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->inviteTarget, 1);
    EXPECT_EQ(form().count->text(), "0/0");
    EXPECT_EQ(rows(form().friends, true), std::vector<std::string>(4, ""));
    EXPECT_EQ(rows(form().invitee, true), std::vector<std::string>(4, ""));
}

TEST_F(InviteDialogTest, AMovedPlayerIsCountedAndThePlaceholdersFillUp)
{
    open({"Ann", "Bo", "Cy"});
    // Three names come back in reverse order, and one placeholder makes up the fourth row.
    EXPECT_EQ(rows(form().friends, true), (std::vector<std::string>{"Cy", "Bo", "Ann", ""}));

    move(form().friends, "Bo");

    // The counter reads chosen/total: one of three. Each side shows a further placeholder for a
    // real row it lacks, so both stay at four.
    EXPECT_EQ(form().count->text(), "1/3");
    EXPECT_EQ(rows(form().friends, true), (std::vector<std::string>{"Cy", "Ann", "", ""}));
    EXPECT_EQ(rows(form().invitee, true), (std::vector<std::string>{"Bo", "", "", ""}));
    EXPECT_EQ(rowOf(form().invitee, "Bo")->listIndex(), 1);
}

TEST_F(InviteDialogTest, APlayerMovedBackGoesToTheTopOutsideTheSearch)
{
    open({"ab1", "Ab2", "xAB", "zab"});
    click(form().stext);
    QTest::keyClicks(form().stext, "ab");
    // The full order is zab, xAB, Ab2, ab1; only the first and last contain a lower-case "ab", and
    // two placeholders fill the gap.
    EXPECT_EQ(rows(form().friends, true), (std::vector<std::string>{"zab", "ab1", "", ""}))
        << "case-sensitive: Ab2 and xAB are hidden";

    move(form().friends, "zab");
    move(form().invitee, "zab");
    // Read with the hidden rows included, so zab has to stand above xAB and Ab2 as well, not just
    // above the matches.
    EXPECT_EQ(rows(form().friends, false).front(), "zab");

    form().stext->clear();
    EXPECT_EQ(rows(form().friends, true), (std::vector<std::string>{"zab", "xAB", "Ab2", "ab1"}));
    EXPECT_EQ(form().count->text(), "0/4");
}

TEST_F(InviteDialogTest, ADoubleClickMovesARealRowAndNothingMovesAPlaceholder)
{
    open({"Ann"});
    doubleClick(rowOf(form().friends, "Ann"));
    window_test::settle();
    EXPECT_EQ(form().count->text(), "1/1");

    const std::vector<std::string> before = rows(form().invitee, false);
    // Ann was the only candidate and has moved over, so the last item on this side is a
    // placeholder.
    QListWidgetItem* placeholder = form().friends->item(form().friends->count() - 1);
    doubleClick(form().friends->itemWidget(placeholder));
    window_test::settle();
    EXPECT_EQ(rows(form().invitee, false), before);
    EXPECT_EQ(form().count->text(), "1/1");
}

TEST_F(InviteDialogTest, TheSearchTakesAtMostEightCharacters)
{
    open({"Ann"});
    click(form().stext);
    QTest::keyClicks(form().stext, "abcdefghijk");
    EXPECT_EQ(form().stext->text(), "abcdefgh");
}

TEST_F(InviteDialogTest, OkInvitesTheChosenPlayersOnlyWhenTheDialogHasATarget)
{
    open({"Ann", "Bo", "Cy"});
    move(form().friends, "Ann");
    move(form().friends, "Cy");

    dialog()->inviteTarget = 2;
    click(form().ok);
    // Target 2 sends nothing and leaves the dialog open with its choice intact, which the second
    // OK relies on.
    EXPECT_TRUE(bus.seen.empty());
    EXPECT_TRUE(dialog()->isVisible());

    dialog()->inviteTarget = 1;
    click(form().ok);
    // Cy was moved last and stands on top, so the message names Cy before Ann.
    EXPECT_EQ(bus.seen, std::vector<std::string>{"invite Cy Ann"});
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(InviteDialogTest, CloseHidesTheDialogAndANewOpeningDropsThePreviousChoice)
{
    open({"Ann", "Bo"});
    move(form().friends, "Ann");
    click(form().close);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(bus.seen.empty());

    open({"Ann", "Bo"});
    EXPECT_EQ(form().count->text(), "0/2");
}

TEST_F(InviteDialogTest, ThePlaceholderRowButtonIsHiddenAndSendsNothing)
{
    CWWidgetInviteListItem row;
    QSignalSpy clicked(&row, &CWWidgetInviteListItem::clicked);
    row.setPlaceHolder(true);
    row.setListIndex(0);
    // isVisibleTo() tells whether the button would show once the row does, so it can be asked
    // before show().
    EXPECT_FALSE(row.form().action->isVisibleTo(&row));
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    clickCentre(row.form().action);
    EXPECT_EQ(clicked.count(), 0);
}

} // namespace

// ---- the portrait of a row ----------------------------------------------------------------------

namespace {

// A row shows the account icon the chat state keeps for the player (the record's icon field), not
// the record's first text.
TEST(InviteRowPortraitTest, ARowShowsThePlayersAccountIcon)
{
    storetest::writeGameData();
    storetest::resetProducts();
    // With equal paths the check below could not tell text3 from text1.
    ASSERT_NE(getAccountIconPath("ic_a"), getAccountIconPath("ic_c"));
    // This copy keeps the old chat state alive while the global pointer refers to the test's own.
    const boost::shared_ptr<Data::ChatStructure> saved = DataPool::LogicState::chatState_;
    DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.nameToId["Ann"] = "300";
    chat.users["300"].name = "Ann";
    chat.users["300"].text3 = "ic_a";
    chat.users["300"].text1 = "ic_c";
    {
        // The inner scope destroys the row before the old chat state returns.
        CWWidgetInviteListItem row;
        row.setNickname("Ann");
        EXPECT_EQ(row.portraitPath().toStdString(), getAccountIconPath("ic_a"));
    }
    DataPool::LogicState::chatState_ = saved;
}

} // namespace
