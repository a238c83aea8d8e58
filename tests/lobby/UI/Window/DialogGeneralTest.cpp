// The general message box: button modes, Escape, the two pictures and its place over the window.
#include "lobby/View/WindowTestSupport.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QApplication>
#include <QScrollBar>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One row per button mode: which buttons are offered and what Escape gives as the dialog's result.
struct ModeCase
{
    int mode;
    bool ok, cancel, close;
    int escapeResult; // -1: Escape leaves the dialog open
};

class DialogGeneralModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(DialogGeneralModes, ButtonsAndEscape)
{
    const ModeCase c = GetParam();
    QWidget window;
    window.resize(1280, 730);
    // The dialog is built before its window is shown, as a child that needs its own show() to
    // appear.
    CWDialogGeneral dialog(&window, "text", c.mode, 0);
    window.show();
    dialog.show();
    const CWDialogGeneral::Form& f = dialog.form();
    // isVisibleTo() asks whether the button would show inside the dialog, so the answer does not
    // depend on the window having reached the screen.
    EXPECT_EQ(f.buttonOK->isVisibleTo(&dialog), c.ok);
    EXPECT_EQ(f.buttonCancel->isVisibleTo(&dialog), c.cancel);
    EXPECT_EQ(f.closeBtn->isVisibleTo(&dialog), c.close);
    QSignalSpy finished(&dialog, &QDialog::finished);

    QTest::keyClick(&dialog, Qt::Key_Escape);

    // A dialog without buttons must swallow Escape: no finished signal, and it stays up. In the
    // other modes Escape finishes it exactly once.
    if (c.escapeResult < 0) {
        EXPECT_EQ(finished.count(), 0);
        EXPECT_TRUE(dialog.isVisible());
    } else {
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.escapeResult);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Mode 2 offers OK alone, so Escape counts as accepting. Mode 7 is no known mode and must behave
// like mode 0.
INSTANTIATE_TEST_SUITE_P(Modes, DialogGeneralModes,
    ::testing::Values(ModeCase{0, true, true, true, QDialog::Rejected},
                      ModeCase{1, false, true, true, QDialog::Rejected},
                      ModeCase{2, true, false, false, QDialog::Accepted},
                      ModeCase{3, false, false, false, -1},
                      ModeCase{7, true, true, true, QDialog::Rejected}));

// The buttons scale about their centres, so their places are compared by centre (to the pixel of
// rounding): OK's designed centre is (271, 217), Cancel's (381, 217).
bool near(const QWidget* button, QPoint centre)
{
    // QRectF gives the true middle, where QRect::center() would round down for even sizes. A total
    // offset of one pixel in x and y together is accepted.
    return (QRectF(button->geometry()).center().toPoint() - centre).manhattanLength() <= 1;
}

TEST(DialogGeneral, OkTakesCancelsPlaceInModeTwoAndComesBackInModeZero)
{
    CWDialogGeneral dialog(nullptr, "text", 0, 0);
    const CWDialogGeneral::Form& f = dialog.form();
    EXPECT_TRUE(near(f.buttonOK, QPoint(271, 217)));

    dialog.setButtonMode(2);
    // OK moves 110 pixels right, from x 271 to 381, into the place Cancel leaves free.
    EXPECT_TRUE(near(f.buttonOK, QPoint(381, 217)));
    dialog.setButtonMode(0);
    EXPECT_TRUE(near(f.buttonOK, QPoint(271, 217)));
    EXPECT_TRUE(near(f.buttonCancel, QPoint(381, 217)));
}

TEST(DialogGeneral, FirstModeIsLaidOutEvenWhenItIsZero)
{
    // Built in mode 2 then asked for 0: the second call must still move OK back.
    CWDialogGeneral dialog(nullptr, "text", 2, 0);
    dialog.setButtonMode(0);
    EXPECT_TRUE(near(dialog.form().buttonOK, QPoint(271, 217)));
    EXPECT_FALSE(dialog.form().buttonCancel->isHidden());
}

TEST(DialogGeneral, DialogTypeSwapsThePicture)
{
    CWDialogGeneral dialog(nullptr, "text", 0, 0);
    const QLabel* picture = dialog.form().backWindow;
    EXPECT_TRUE(picture->styleSheet().contains(":/newLauncher/Dialog/prompt_.png"));

    dialog.setDialogType(1);
    // The repeated call checks that setting the same type again leaves the error picture in place.
    dialog.setDialogType(1);
    EXPECT_TRUE(picture->styleSheet().contains(":/newLauncher/Dialog/error_.png"));
    EXPECT_FALSE(picture->styleSheet().contains("prompt_"));

    dialog.setDialogType(0);
    EXPECT_TRUE(picture->styleSheet().contains(":/newLauncher/Dialog/prompt_.png"));
    EXPECT_FALSE(picture->styleSheet().contains("error_"));
}

TEST(DialogGeneral, ButtonsGiveTheDialogsResults)
{
    QWidget window;
    window.resize(1280, 730);
    CWDialogGeneral dialog(&window, "text", 0, 0);
    window.show();
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    // The wait is repeated after the second show(), because a mouse click needs a window that is
    // on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    window_test::clickWidget(dialog.form().buttonOK);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    window_test::clickWidget(dialog.form().closeBtn);
    EXPECT_FALSE(dialog.isVisible());

    // One accept from OK and one reject from the close button; a button that fired both results
    // would break one of the counts.
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(rejected.count(), 1);
}

TEST(DialogGeneral, ChildOfItsParentCoveringOrCentredOnIt)
{
    QWidget designSize;
    designSize.resize(1280, 730);
    CWDialogGeneral covering(&designSize, "text", 0, 0);
    EXPECT_FALSE(covering.isWindow());
    EXPECT_EQ(covering.geometry(), QRect(0, 0, 1280, 730));

    QWidget larger;
    larger.resize(1400, 800);
    CWDialogGeneral centred(&larger, "text", 0, 0);
    // Centring gives (1400 - 1280) / 2 = 60 and (800 - 730) / 2 = 35.
    EXPECT_EQ(centred.pos(), QPoint(60, 35));
}

TEST(DialogGeneral, LongMessageScrollsOnlyVertically)
{
    CWDialogGeneral dialog(nullptr, QString("a long line of text ").repeated(200), 0, 0);
    dialog.show();
    // Lets the shown text view lay itself out; the scroll range is read right after.
    QApplication::processEvents();
    const QTextEdit* info = dialog.form().info;
    EXPECT_EQ(info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GT(info->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(info->isReadOnly());
}

// A name from another player in the message shows as it stands, from the constructor and from
// setMessage; only a caller's fixed rich text renders (its own markup, nothing else).
TEST(DialogGeneral, TheMessageIsPlainTextUnlessAFixedRichTextIsAsked)
{
    // The name holds bold, image and table markup, so rendering it would show up as missing
    // characters, a picture or a bold font.
    const QString name = QString::fromUtf8("<b>Eve</b><img src=\"/nonexistent/x.png\"><table><tr><td>t</td></tr></table>");
    CWDialogGeneral dialog(nullptr, QString::fromUtf8("玩家 ") + name, 0, 0);
    const QTextEdit* info = dialog.form().info;
    EXPECT_EQ(info->toPlainText(), QString::fromUtf8("玩家 ") + name);
    dialog.setMessage("remove " + name + "?");
    EXPECT_EQ(info->toPlainText(), "remove " + name + "?");
    EXPECT_FALSE(info->toHtml().contains("<img")) << "no picture is read";
    EXPECT_FALSE(info->toHtml().contains("font-weight:600")) << "nothing bold";

    dialog.setRichMessage("wait <b>5s</b>");
    EXPECT_EQ(info->toPlainText(), "wait 5s");
    // Bold text does appear as this weight in the HTML, which gives the negative check above its
    // meaning.
    EXPECT_TRUE(info->toHtml().contains("font-weight:600"));
}

} // namespace
