// The team chat box: what is shown as text and what as markup, the word filter, and what the
// Return key and the send button send.
#include "lobby/UI/TMM/TmmTestSupport.h"

#include "UI/TMM/CWWidgetTeamChat.h"
#include "UI/Toolkit/CPushButton.h"
#include "config/TextFilter.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace tmm_test;

namespace {

// Session, host and spy are members, so each test starts from fresh records and an empty box.
// Destruction runs in reverse order: the spy disconnects first, then the host deletes the chat
// box, and the session takes the records down last.
class TeamChatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(500, 160);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // Each message is one text block and toPlainText() joins blocks with a newline, so splitting
    // at '\n' gives one entry per message.
    QString shown() const { return chat.form().area->toPlainText(); }
    void type(const QString& text)
    {
        clickCentre(chat.form().edit);
        QTest::keyClicks(chat.form().edit, text);
    }
    void pressReturn() { QTest::keyClick(chat.form().edit, Qt::Key_Return); }

    Session session{false};
    QWidget host;
    // The host is the parent and deletes the box. It is built before SetUp shows the host, so it
    // appears with it and needs no show() of its own.
    CWWidgetTeamChat& chat = *new CWWidgetTeamChat(&host);
    BusSpy bus;
};

TEST_F(TeamChatTest, MarkupFromPlayersShowsAsTextAndOnlyTheSenderColourIsMarkup)
{
    // appendChatLine takes the sender as plain text, while the first argument of appendMessage is
    // markup. In both calls the remaining arguments must come out literally.
    chat.appendChatLine("<b>Eve</b>", "<i>hi</i> &amp; <a href=\"x\">link</a>");
    chat.appendMessage("<font color=\"#1e9ba9\">[sys]</font>", "<u>10:00</u>", "plain");

    const QStringList lines = shown().split('\n');
    ASSERT_EQ(lines.size(), 2);
    // The box puts in the time of this line itself, so only the parts before and after it are
    // compared.
    EXPECT_TRUE(lines[0].startsWith("<b>Eve</b> (")) << lines[0].toStdString();
    // "&amp;" must stay five characters. Text read as markup would show a single "&" here and lose
    // the tags.
    EXPECT_TRUE(lines[0].endsWith(") : <i>hi</i> &amp; <a href=\"x\">link</a>")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "[sys] (<u>10:00</u>) : plain");
    EXPECT_TRUE(chat.form().area->document()->toHtml().contains("#1e9ba9"));
}

TEST_F(TeamChatTest, TheOwnNameIsGoldAndOthersGrey)
{
    chat.appendChatLine("Me", "a");
    chat.appendChatLine("Ann", "b");
    const QString html = chat.form().area->document()->toHtml();
    // Session names the signed-in user "Me", which makes the first line the player's own. A count
    // of one also proves that the gold does not spill over to Ann's line.
    EXPECT_EQ(html.count("#b9916b"), 1);
    EXPECT_EQ(html.count("#7d7e89"), 1);
}

TEST_F(TeamChatTest, AForbiddenWordIsMaskedAndWithoutAFilterTextIsShownAsItCame)
{
    // This line is appended before the filter singleton is created and must stay unmasked, also
    // after the filter exists.
    chat.appendMessage("", "t", "a darn day");
    SingletonT<config::TextFilter>::create();
    SingletonT<config::TextFilter>::getInstance()->setWords({L"darn"});
    chat.appendMessage("", "t", "a darn day");
    chat.appendMessage("", "t", "darn");
    // The singleton is shared by the whole process; left alive, it would go on masking words in
    // later tests.
    SingletonT<config::TextFilter>::destroy();

    QStringList lines = shown().split('\n');
    // The sender is empty here, so the ends are trimmed to leave spacing out of the comparison.
    for (QString& line : lines)
        line = line.trimmed();
    EXPECT_EQ(lines, (QStringList{"(t) : a darn day", "(t) : a **** day", "(t) : ****"}));
}

TEST_F(TeamChatTest, ReturnSendsTheLineOnceWithItsPlaceAndAnEmptyInputSendsNothing)
{
    pressReturn();
    EXPECT_TRUE(bus.seen.empty());

    type("gg <3");
    pressReturn();
    // The first Return empties the input, so the second has nothing to send and the request
    // appears once.
    pressReturn();

    // The request carries "<3" as typed; escaping is a matter of display only.
    EXPECT_EQ(bus.seen, std::vector<std::string>{"say gg <3"});
    EXPECT_EQ(bus.sayFile, "UI\\TMM\\CWWidgetTeamChat");
    EXPECT_EQ(bus.sayFunction, "CWWidgetTeamChat::signalSendMsg");
    // The line number moves whenever the widget's source is edited, so it only has to be positive.
    EXPECT_GT(bus.sayLine, 0);
    EXPECT_TRUE(chat.form().edit->text().isEmpty());
    EXPECT_TRUE(shown().isEmpty()) << "the box does not echo its own line";
    EXPECT_FALSE(chat.form().send->isEnabled());
}

TEST_F(TeamChatTest, TheSendButtonFollowsTheInputAndSendsWhenClicked)
{
    type("ok");
    EXPECT_TRUE(chat.form().send->isEnabled());
    clickCentre(chat.form().send);
    EXPECT_EQ(bus.seen, std::vector<std::string>{"say ok"});
}

TEST_F(TeamChatTest, ThelastLineIsInViewAfterEveryAppendAndClearEmptiesTheBox)
{
    for (int i = 0; i < 60; ++i) {
        chat.appendMessage("", "t", "line " + std::to_string(i));
        QScrollBar* bar = chat.form().area->verticalScrollBar();
        // Checked after each append, not just at the end. While everything still fits, value and
        // maximum are both 0 and the check holds trivially.
        ASSERT_EQ(bar->value(), bar->maximum()) << i;
    }
    // Proves that the 60 lines did overflow the box, so the loop above tested real scrolling.
    EXPECT_GT(chat.form().area->verticalScrollBar()->maximum(), 0);
    type("x");
    chat.clear();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(chat.form().edit->text().isEmpty());
    EXPECT_FALSE(chat.form().send->isEnabled());
}


TEST_F(TeamChatTest, ALongHistoryKeepsItsNewestLinesInOrderAndOldLinesShowAsNewOnesDid)
{
    // Far more lines than the box keeps: the newest stay, in order, and the oldest of them are laid
    // out again on demand.
    const int count = CWWidgetTeamChat::kMaxLines + 100;
    QStringList sent;
    for (int i = 0; i < count; ++i) {
        const std::string text = "line " + std::to_string(i) + (i % 3 ? " 我们今晚一起打排位吧" : " gg");
        chat.appendMessage("<font color=\"#7d7e89\">Ann</font>", "21:07", text);
        sent << QString::fromUtf8(("Ann (21:07) : " + text).c_str());
        // Events run only at every 50th append, so lines arrive in bursts with layout and painting
        // in between.
        if (i % 50 == 0)
            QApplication::processEvents();
    }
    const QStringList expected = sent.mid(count - CWWidgetTeamChat::kMaxLines);
    EXPECT_EQ(shown().split('\n'), expected);

    // The oldest lines kept, scrolled back to, look as they do in a box that only ever held them.
    CWWidgetTeamChat& fresh = *new CWWidgetTeamChat(&host);
    // A child created after its parent was shown stays hidden until it is shown itself.
    fresh.show();
    // mid(14) cuts off "Ann (21:07) : ", which is 14 characters, and leaves the bare message. The
    // twelve lines have to fill the viewport, or the fresh box would be blank where the full one
    // shows further lines.
    for (int i = 0; i < 12; ++i)
        fresh.appendMessage("<font color=\"#7d7e89\">Ann</font>", "21:07", expected[i].mid(14).toStdString());
    for (CWWidgetTeamChat* box : {&chat, &fresh})
        box->form().area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(chat.form().area->viewport()->grab().toImage(), fresh.form().area->viewport()->grab().toImage());
}

TEST_F(TeamChatTest, AFullBoxScrolledBackShowsItsNewestLinesAtTheEndAfterTheNextAppends)
{
    // The player reads back in a full box while lines keep coming: every append drops the oldest
    // line and brings the newest into view, as in a box that only ever held the lines it keeps.
    const int count = CWWidgetTeamChat::kMaxLines + 30;
    const auto line = [](int i) { return "line " + std::to_string(i) + (i % 2 ? " 我们今晚一起打排位吧" : " gg"); };
    // Three lines are held back, yet kMaxLines + 27 are already in, so the box is full before the
    // scrolling starts.
    for (int i = 0; i < count - 3; ++i)
        chat.appendMessage("<font color=\"#7d7e89\">Ann</font>", "21:07", line(i));
    QApplication::processEvents();
    QScrollBar* bar = chat.form().area->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    for (int i = count - 3; i < count; ++i) {
        chat.appendMessage("<font color=\"#7d7e89\">Ann</font>", "21:07", line(i));
        QApplication::processEvents();
        // Events have run since the append, so a late layout that moved the view or changed the
        // range would show here.
        ASSERT_EQ(bar->value(), bar->maximum()) << i;
    }
    EXPECT_EQ(chat.form().area->document()->blockCount(), CWWidgetTeamChat::kMaxLines);

    CWWidgetTeamChat& fresh = *new CWWidgetTeamChat(&host);
    fresh.show();
    // Starts at i = 30, the oldest line the full box still holds.
    for (int i = count - CWWidgetTeamChat::kMaxLines; i < count; ++i)
        fresh.appendMessage("<font color=\"#7d7e89\">Ann</font>", "21:07", line(i));
    QApplication::processEvents();
    // Equal maxima mean that the dropped lines left no height behind in the full box.
    EXPECT_EQ(fresh.form().area->verticalScrollBar()->maximum(), bar->maximum());
    EXPECT_EQ(chat.form().area->viewport()->grab().toImage(), fresh.form().area->viewport()->grab().toImage());
}

TEST_F(TeamChatTest, TheScrollBarIsTheNarrowDarkOneInsideTheTranslucentBox)
{
    for (int i = 0; i < 20; ++i)
        chat.appendMessage("", "t", "line " + std::to_string(i));
    QApplication::processEvents();
    QScrollBar* bar = chat.form().area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 7);
    // Following the chat puts the handle at the bottom; the track shows above it, with no arrows.
    const QImage image = bar->grab().toImage();
    // x = 3 is the middle of the 7 pixels. Row 1 must be track and the second row from the bottom
    // must be handle; arrow buttons would cover both spots.
    EXPECT_EQ(image.pixelColor(3, 1), QColor("#24242f"));
    EXPECT_EQ(image.pixelColor(3, image.height() - 2), QColor("#4d4958"));
}

} // namespace
